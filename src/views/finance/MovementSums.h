#pragma once
// MovementSums: the movement sums per account of one period of the open year, summed once and handed
// to every report of a command that shows them (the coverage proof, then the balance sheet and the
// income statement with their details). Each account carries its sum over all journals and its sum
// over the journals set apart (the "System" journal the balance reports leave out), so that a report
// leaving those out takes the difference.

#include "value/Currency.h"
#include "value/Variant.h"

#include <QString>
#include <unordered_map>

namespace views {

class MovementSums {
public:
    // The period's bounds as the sum query applies them (Empty: no bound); the journals set apart as
    // a checked ID list ("" for none).
    MovementSums(value::Variant lowerBound, value::Variant upperBound, QString journalsApart);

    // An account's sums as the sum query gives them (Null: no movements).
    void Add(long accountId, const value::Variant& all, const value::Variant& apart);
    // Whether these are the sums of the movements within those bounds outside the journals listed.
    bool Serves(const value::Variant& lowerBound, const value::Variant& upperBound, const QString& journals) const;
    // The account's sum outside the journals Serves was asked for: all journals ("") or those set apart.
    value::Currency Sum(long accountId, const QString& journals) const;

private:
    struct Sums {
        value::Currency all;
        value::Currency apart;
    };
    value::Variant m_lower;
    value::Variant m_upper;
    QString m_journalsApart;
    std::unordered_map<long, Sums> m_sums;
};

} // namespace views
