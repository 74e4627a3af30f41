/*
 * Turns the amount control's state (range type, side, percentage and the two box texts) into a SQL
 * condition and a German summary, both built by ConditionBuild from the same branches. Setters and
 * the box handlers change the state and call DescriptionUpdate, which rebuilds the summary and
 * raises Changed. SQL builds the condition on demand for a given column. The box texts are parsed
 * again on every build, so AmountFrom and AmountTo reflect whatever text was set last.
 */
#include "selection/AmountSelectLogic.h"

#include "foundation/InputChecks.h"
#include "foundation/TextFunctions.h"
#include "selection/ConditionText.h"
#include "value/Conversions.h"

namespace selection {

namespace {

// The number as the condition writes it: invariant, "." as decimal mark, no grouping.
QString n(value::Currency x)
{
    return x.toInvariantString();
}

// The plain number in the user's regional form, for the summary.
QString nUser(value::Currency x)
{
    return value::numberText(x.toDouble());
}

// The amount text for the from-to and exact summaries; the plus/minus summary uses nUser instead.
QString f(value::Currency x)
{
    return foundation::StrAmount(x);
}

}  // namespace

AmountSelectLogic::AmountSelectLogic()
{
    // Puts every option into its starting state and builds the first description. No subscriber
    // can exist yet, so the Changed raised here reaches nobody.
    ControlReset();
}

void AmountSelectLogic::ControlReset()
{
    Prefix = QStringLiteral("Betrag: ");
    Postfix.clear();
    // applyRangeType is used rather than setRangeType because the setter returns early when the
    // type is already FromTo, and it would rebuild the description a second time.
    applyRangeType(FromTo);
    m_side = BothSides;
    m_percentIndex = -1;
    DescriptionUpdate();
}

QStringList AmountSelectLogic::RangeTypes()
{
    return {QStringLiteral("von - bis"), QStringLiteral("exakt"), QStringLiteral("+ / -")};
}

QStringList AmountSelectLogic::Sides()
{
    return {QStringLiteral("Alle"), QStringLiteral("Soll"), QStringLiteral("Haben")};
}

QStringList AmountSelectLogic::RangeEntries()
{
    QStringList entries;
    // Index p holds p percent, so the 101 entries match setPercentIndex's range of 0 to 100.
    // Padding to four characters right-aligns the numbers.
    for (int p = 0; p <= 100; ++p)
        entries << foundation::StrPadLeft(QString::number(p), 4) + QStringLiteral(" %");
    return entries;
}

void AmountSelectLogic::setRangeType(int type)
{
    // Out-of-range values and the current type are ignored, so a repeated click neither clears the
    // to box nor raises Changed.
    if (type < FromTo || type > PlusMinus || type == m_rangeType)
        return;
    applyRangeType(type);
    DescriptionUpdate();
}

void AmountSelectLogic::applyRangeType(int type)
{
    m_rangeType = type;
    // Only FromTo reads the to amount; ExactAmount and PlusMinus read just the from box. Switching
    // back to FromTo does not bring the old to text back.
    if (type != FromTo)
        m_toText.clear();
}

void AmountSelectLogic::setSide(int side)
{
    if (side < BothSides || side > Credit || side == m_side)
        return;
    m_side = side;
    DescriptionUpdate();
}

void AmountSelectLogic::setPercentIndex(int index)
{
    // -1 means no percentage chosen; 0 to 100 are RangeEntries indexes.
    if (index < -1 || index > 100 || index == m_percentIndex)
        return;
    m_percentIndex = index;
    DescriptionUpdate();
}

QString AmountSelectLogic::FromCaption() const
{
    switch (m_rangeType) {
    case ExactAmount: return QStringLiteral("gleich");
    case PlusMinus: return QStringLiteral("etwa");
    default: return QStringLiteral("von");
    }
}

bool AmountSelectLogic::validate(QString& boxText)
{
    bool refused = false;
    // AmountCheck sets refused when the text is no number, and the text it returns replaces the
    // box's text either way.
    boxText = foundation::AmountCheck(value::Variant(boxText), value::Currency(), refused);
    if (!refused) {
        const value::Currency amount = foundation::AmountValue(boxText);
        // A negative entry is stored as its absolute value, so -50 becomes 50; the side option
        // decides debit or credit, not the sign.
        if (amount < value::Currency())
            boxText = foundation::AmountText(amount.abs());
    }
    // Runs even after a refusal, so the pair stays ordered whichever box was validated.
    AmountsOrder();
    return refused;
}

void AmountSelectLogic::AmountsOrder()
{
    const value::Currency from = foundation::AmountValue(m_fromText);
    const value::Currency to = foundation::AmountValue(m_toText);
    // Swaps only when both bounds are set and reversed: from 500 and to 100 become 100 and 500. A
    // blank (zero) bound means open-ended and leaves the order alone.
    if (from > value::Currency() && to > value::Currency() && from > to)
        std::swap(m_fromText, m_toText);
}

value::Currency AmountSelectLogic::AmountFrom() const
{
    return foundation::AmountValue(m_fromText);
}

value::Currency AmountSelectLogic::AmountTo() const
{
    return foundation::AmountValue(m_toText);
}

void AmountSelectLogic::DescriptionUpdate()
{
    // The column name matters only for the condition, which is discarded here; only the summary is
    // used.
    const Built built = ConditionBuild(QStringLiteral("Amount"));
    // Changed is raised even when the text is unchanged, so the label re-reads it after every
    // setter call or box exit.
    m_description = built.summary.isEmpty() ? QString() : Prefix + built.summary + Postfix;
    raiseChanged();
}

QString AmountSelectLogic::SQL(const QString& column) const
{
    const Built built = ConditionBuild(ColumnOrPlaceholder(column, QStringLiteral("<Amount>")));
    // Empty when ConditionBuild restricts nothing, so a caller can leave the criterion out.
    return built.condition.isEmpty() ? QString() : u'(' + built.condition + u')';
}

AmountSelectLogic::Built AmountSelectLogic::ConditionBuild(const QString& c) const
{
    const value::Currency F = AmountFrom();
    const value::Currency T = AmountTo();
    // Used by the BothSides branches, which compare magnitudes so that a debit and a credit of the
    // same size both match.
    const QString abs = QStringLiteral("ABS(") + c + u')';
    Built b;
    if (m_rangeType == FromTo) {
        // A blank box parses to 0 and counts as no bound, so a bound of exactly 0 cannot be
        // entered.
        const bool hasF = !F.isZero();
        const bool hasT = !T.isZero();
        switch (m_side) {
        case Debit:
            if (hasF && hasT)
                b = {c + QStringLiteral(" BETWEEN ") + n(F) + QStringLiteral(" AND ") + n(T),
                    QStringLiteral(" von ") + f(F) + QStringLiteral(" bis ") + f(T)};
            else if (hasF)
                b = {c + QStringLiteral(">=") + n(F), QStringLiteral(" ab ") + f(F)};
            else if (hasT)
                b = {u'(' + c + QStringLiteral(" > 0) AND (") + c + QStringLiteral("<=") + n(T) + u')',
                    QStringLiteral(" gröser Null bis ") + f(T)};
            else
                b = {c + QStringLiteral(" > 0"), QStringLiteral(" grösser Null")};
            break;
        case Credit:
            // Credit amounts are negative while the boxes hold positive values, so the bounds are
            // negated and swapped: from 100 to 500 gives BETWEEN -500 AND -100.
            if (hasF && hasT)
                b = {c + QStringLiteral(" BETWEEN ") + n(-T) + QStringLiteral(" AND ") + n(-F),
                    QStringLiteral(" von ") + f(-T) + QStringLiteral(" bis ") + f(-F)};
            else if (hasF)
                b = {c + QStringLiteral("<=") + n(-F), QStringLiteral(" ab ") + f(-F)};
            else if (hasT)
                b = {u'(' + c + QStringLiteral(" < 0) AND (") + c + QStringLiteral(">=") + n(-T) + u')',
                    QStringLiteral(" kleiner Null bis ") + f(-T)};
            else
                b = {c + QStringLiteral(" < 0"), QStringLiteral(" kleiner Null")};
            break;
        default:
            // With neither bound, the BothSides case leaves b empty, which means no condition and
            // an empty description.
            if (hasF && hasT)
                b = {abs + QStringLiteral(" BETWEEN ") + n(F) + QStringLiteral(" AND ") + n(T),
                    QStringLiteral(" absolut von ") + f(F) + QStringLiteral(" bis ") + f(T)};
            else if (hasF)
                b = {abs + QStringLiteral(" >= ") + n(F), QStringLiteral(" absolut ab ") + f(F)};
            else if (hasT)
                b = {abs + QStringLiteral(" <= ") + n(T), QStringLiteral(" absolut bis ") + f(T)};
            break;
        }
    } else if (m_rangeType == ExactAmount) {
        switch (m_side) {
        // ExactAmount always yields a condition, even for a blank box, which compares against 0.
        case Debit: b = {c + u'=' + n(F), QStringLiteral(" gleich = ") + f(F)}; break;
        case Credit: b = {c + u'=' + n(-F), QStringLiteral(" gleich = ") + f(-F)}; break;
        default: b = {abs + QStringLiteral(" = ") + n(F), QStringLiteral(" absoulut = ") + f(F)}; break;
        }
    } else {
        // The margin: p % of the amount; the last entry (100 %) gives twice the amount; none chosen is 0 %.
        value::Currency d;
        // From 200 with index 10 gives d = 2000 / 100 = 20, so low is 180 and high is 220. Index
        // 100 gives d = 400, so low is -200 and high is 600.
        if (m_percentIndex == 100)
            d = F * 2;
        else if (m_percentIndex > 0)
            d = value::Currency::fromDouble((F * m_percentIndex).toDouble() / 100.0);
        const value::Currency low = F - d;
        const value::Currency high = F + d;
        switch (m_side) {
        case Debit:
            b = {u'(' + c + QStringLiteral(">=") + n(low) + QStringLiteral(") AND (") + c + QStringLiteral("<=") + n(high)
                    + QStringLiteral(" )"),
                QStringLiteral(" von ") + nUser(low) + QStringLiteral(" bis ") + nUser(high)};
            break;
        case Credit:
            // For Credit the band is mirrored and negated: 180 to 220 becomes -220 to -180.
            b = {u'(' + c + QStringLiteral(">=") + n(-high) + QStringLiteral(") AND (") + c + QStringLiteral("<=") + n(-low)
                    + QStringLiteral(" )"),
                QStringLiteral(" von ") + nUser(-high) + QStringLiteral(" bis ") + nUser(-low)};
            break;
        default:
            b = {u'(' + abs + QStringLiteral(" >= ") + n(low) + QStringLiteral(") AND (") + abs + QStringLiteral("<=")
                    + n(high) + QStringLiteral(" )"),
                QStringLiteral(" absoulut von ") + nUser(low) + QStringLiteral(" bis ") + nUser(high)};
            break;
        }
    }
    return b;
}

}  // namespace selection
