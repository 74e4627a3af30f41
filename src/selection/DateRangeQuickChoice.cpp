/*
 * Holds the quick dialog's choices as indexes and turns them into the results Before, Range and
 * Number only when the dialog is confirmed, by Ok or a month button. Edit must run before the
 * dialog is shown.
 */
#include "selection/DateRangeQuickChoice.h"

#include "foundation/DateFunctions.h"

namespace selection {

namespace {
// Index into Ranges(), which is "Monat".
constexpr int kMonth = 2;
}

QStringList DateRangeQuickChoice::Ranges()
{
    return {QStringLiteral("Tag"), QStringLiteral("Woche"), QStringLiteral("Monat"), QStringLiteral("Quartal"),
        QStringLiteral("Semester"), QStringLiteral("Jahr")};
}

void DateRangeQuickChoice::Edit(value::Date today)
{
    if (!m_loaded) {
        m_loaded = true;
        m_todayText = foundation::DateShort(value::Variant(today));
        Before = 0;
        Range.clear();
        Number = 0;
        m_before = 1;
        m_range = kMonth;
        m_number = 1;
    }
    // Stays set unless Ok follows, so closing by "Abbrechen" leaves it raised.
    DialogCanceled = true;
}

QString DateRangeQuickChoice::Caption() const
{
    return FromDateOnly ? QStringLiteral("Datum auswählen") : QStringLiteral("Datumsbereich auswählen");
}

void DateRangeQuickChoice::Ok()
{
    DialogCanceled = false;
    ChoiceRead();
}

void DateRangeQuickChoice::LastMonth()
{
    m_before = 1;
    m_range = kMonth;
    m_number = 1;
    Ok();
}

void DateRangeQuickChoice::ActualMonth()
{
    m_before = 0;
    m_range = kMonth;
    m_number = 1;
    Ok();
}

void DateRangeQuickChoice::ChoiceRead()
{
    if (m_before >= 0)
        Before = m_before;
    // An index outside the six ranges leaves Range as it was.
    if (m_range >= 0 && m_range < Ranges().size())
        Range = Ranges()[m_range];
    if (m_number >= 0)
        Number = m_number;
}

}  // namespace selection
