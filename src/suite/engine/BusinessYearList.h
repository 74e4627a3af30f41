#pragma once
// FinanceEngine.BusinessYears: a cursor over the client's business years, oldest first, as the open
// file lists them. The cursor starts on the first year.

#include "value/Variant.h"

#include <QList>
#include <QString>

namespace suite {

class FinanceYear;

class BusinessYearList : public value::Object {
public:
    struct Year {
        int id = 0;
        value::Date begin;
        value::Date end;
        QString baseName;
        int state = 0;
    };

    explicit BusinessYearList(const FinanceYear& year);

    int Count() const { return int(m_years.size()); }
    void MoveFirst() { m_position = 0; }
    void MoveLast() { m_position = int(m_years.size()) - 1; }
    void MoveNext();
    void MovePrevious();
    // The cursor has left the list at either end.
    bool Eof() const { return m_position < 0 || m_position >= int(m_years.size()); }

    // The current year; empty values once the cursor has left the list.
    // The file name without folder: the year's base name and the open file's extension.
    QString FileName() const;
    int ID() const;
    int State() const;
    value::Variant DateBegin() const;
    value::Variant DateEnd() const;

    const QList<Year>& years() const { return m_years; }

private:
    const Year* current() const { return Eof() ? nullptr : &m_years[m_position]; }

    QList<Year> m_years;
    QString m_extension;
    int m_position = 0;
};

} // namespace suite
