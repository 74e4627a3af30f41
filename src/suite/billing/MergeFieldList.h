#pragma once
// BillingModule.MergeFields: the fields the billing module hands to serial letters of a run, in the
// order of the merge data file's columns (MergeDataFile).

#include "value/Variant.h"

#include <QList>
#include <QString>

namespace suite {

struct MergeField {
    QString name;
    QString origin;
    QString description;
    QString sql; // the expression over the merge query's tables
};

class MergeFieldList : public value::Object {
public:
    int Count() const;
    // Field i, from 1; Error 9 outside 1 to Count.
    QString FieldName(const value::Variant& index) const;
    QString FieldOrigin(const value::Variant& index) const;
    QString FieldDescription(const value::Variant& index) const;

    static const QList<MergeField>& fields();

private:
    static const MergeField& at(const value::Variant& index);
};

} // namespace suite
