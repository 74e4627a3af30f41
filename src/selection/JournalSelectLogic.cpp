/*
 * Keeps the journals as a check list loaded from the Journals table, together with a booked state,
 * and turns both into a description and an SQL condition on BookEntries. Both build the journal
 * part first and then add the booked part, so with every journal checked only the booked part
 * remains.
 */
#include "selection/JournalSelectLogic.h"

#include "foundation/SqlText.h"
#include "selection/ConditionText.h"
#include "selection/RecordFields.h"
#include "jet/Recordset.h"

namespace selection {

namespace {
constexpr double kHiddenJournalCode = 9999999;
}

JournalSelectLogic::JournalSelectLogic()
{
    ControlReset();
}

void JournalSelectLogic::ControlReset()
{
    Prefix = QStringLiteral("Journal: ");
    Postfix.clear();
    m_list.Clear();
    setBookedState(BookedAll);
}

void JournalSelectLogic::LoadItems()
{
    LoadList(QStringLiteral("Unverbucht"), QStringLiteral("SELECT * FROM Journals ORDER BY ID;"), [this](jet::Recordset& rs) {
        const QString name = FieldText(rs, QStringLiteral("Name"));
        const QString code = FieldText(rs, QStringLiteral("Code"));
        bool numeric = false;
        const double codeValue = code.trimmed().toDouble(&numeric);
        // Ordinary only when the code parses as a number below kHiddenJournalCode; e.g. code "12"
        // shows "Name  12", while an empty or non-numeric code shows the name alone. The flag goes
        // to Add as its third argument.
        const bool ordinary = numeric && codeValue < kHiddenJournalCode;
        m_list.Add(FieldID(rs, QStringLiteral("ID")), ordinary ? name + QStringLiteral("  ") + code : name, ordinary);
    });
}

QStringList JournalSelectLogic::BookedStates()
{
    return {QStringLiteral("Alle"), QStringLiteral("Nein"), QStringLiteral("Ja")};
}

void JournalSelectLogic::setBookedState(int state)
{
    // Values outside the three states and repeats are ignored, so the change notice is raised only
    // on a real change.
    if (state < BookedAll || state > BookedYes || state == m_bookedState)
        return;
    m_bookedState = state;
    raiseChanged();
}

QString JournalSelectLogic::Description() const
{
    QString text;
    // A list with no items gives no journal text.
    if (m_list.None()) {
        if (m_list.Count() > 0)
            text = Prefix + QStringLiteral("Keine") + Postfix;
    } else if (!m_list.All()) {
        QStringList excluded;
        for (const CheckListItem& item : m_list.items())
            if (!item.checked)
                excluded << item.text;
        // Names the unchecked journals, joined by ", " and quoted by StrQuote.
        text = Prefix + QStringLiteral("Ohne ") + foundation::StrQuote(excluded.join(QStringLiteral(", ")), QStringLiteral("'"))
            + Postfix;
    }
    if (m_bookedState == BookedNo)
        AppendNonEmpty(text, QStringLiteral("Unverbucht"), QStringLiteral(" / "));
    else if (m_bookedState == BookedYes)
        AppendNonEmpty(text, QStringLiteral("Verbucht"), QStringLiteral(" / "));
    return text;
}

QString JournalSelectLogic::SQL() const
{
    QString text;
    // As in Description, but gives "FALSE" when items exist and none is checked, and otherwise
    // lists the IDs of the unchecked journals taken from their keys.
    if (m_list.None()) {
        if (m_list.Count() > 0)
            text = QStringLiteral("FALSE");
    } else if (!m_list.All()) {
        QStringList excluded;
        for (const CheckListItem& item : m_list.items())
            if (!item.checked)
                excluded << QString::number(CheckList::ItemIDFromKey(item.key));
        text = QStringLiteral("(BookEntries.JournalID NOT IN (") + excluded.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    // Not booked means Definitive is Null.
    if (m_bookedState == BookedNo)
        AppendNonEmpty(text, QStringLiteral("(BookEntries.Definitive is Null)"), QStringLiteral(" AND "));
    else if (m_bookedState == BookedYes)
        AppendNonEmpty(text, QStringLiteral("(NOT (BookEntries.Definitive is Null))"), QStringLiteral(" AND "));
    return text;
}

}  // namespace selection
