/*
 * Holds the sort field, direction and count-list index of an entry search, and keeps two
 * description labels and the TOP and ORDER BY texts in step with them. The public setters ignore
 * out-of-range and unchanged values and raise Changed through the description updates.
 * SortSelectAll and SortSelectLast100 go through the unguarded choose methods, so their sort text
 * refreshes every time. m_countIndex starts at -1, so the constructor's first setCountIndex(0) is
 * not taken as unchanged.
 */
#include "selection/SortCountLogic.h"

#include "selection/ConditionText.h"

namespace selection {

SortCountLogic::SortCountLogic()
{
    ControlReset();
}

void SortCountLogic::ControlReset()
{
    PrefixSort = QStringLiteral("Sortiert nach: ");
    PostfixSort.clear();
    PrefixCount = QStringLiteral("Anzahl: ");
    PostfixCount.clear();
    SortSelectAll();
}

void SortCountLogic::SortSelectAll()
{
    SortAccountSet();
    SortForwardSet();
    // setCountIndex does nothing when "(Alle)" is already picked, which is why SelectAllClicked
    // refreshes the count text itself.
    setCountIndex(0);
}

void SortCountLogic::SortSelectLast100()
{
    SortIDSet();
    SortReverseSet();
    setCountIndex(4);
    SortDescriptionUpdate();
}

QStringList SortCountLogic::SortItems()
{
    return {QStringLiteral("Konto, Datum, Eintrag"), QStringLiteral("Datum, Eintrag"), QStringLiteral("Eintrag")};
}

QStringList SortCountLogic::Directions()
{
    return {QStringLiteral("Vorwärts"), QStringLiteral("Rückwärts")};
}

QStringList SortCountLogic::CountEntries()
{
    return {QStringLiteral("(Alle)"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"),
        QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000")};
}

void SortCountLogic::setSortItem(int item)
{
    // Items must lie in 0 to 2, ByAccount to ByID.
    if (item < ByAccount || item > ByID || item == m_sortItem)
        return;
    m_sortItem = item;
    SortDescriptionUpdate();
}

void SortCountLogic::setDirection(int direction)
{
    if (direction < Forward || direction > Reverse || direction == m_direction)
        return;
    m_direction = direction;
    SortDescriptionUpdate();
}

void SortCountLogic::chooseSortItem(int item)
{
    m_sortItem = item;
    SortDescriptionUpdate();
}

void SortCountLogic::chooseDirection(int direction)
{
    m_direction = direction;
    SortDescriptionUpdate();
}

void SortCountLogic::setCountIndex(int index)
{
    if (index < 0 || index >= CountEntries().size() || index == m_countIndex)
        return;
    m_countIndex = index;
    // Index 0, "(Alle)", means no limit; the other entries give their own number, so index 4 gives
    // 100.
    MaxCount = index == 0 ? 0 : CountEntries()[index].toInt();
    CountDescriptionUpdate();
}

void SortCountLogic::SelectAllClicked()
{
    SortSelectAll();
    CountDescriptionUpdate();
}

void SortCountLogic::SelectLast100Clicked()
{
    SortSelectLast100();
    CountDescriptionUpdate();
}

void SortCountLogic::SortDescriptionUpdate()
{
    // The reverse marker follows each column that flips, while the account stays ascending. For
    // example: "Sortiert nach: Konto, Datum (rückwärts), Eintrag (rückwärts)".
    const QString r = SortReverse() ? QStringLiteral(" (rückwärts)") : QString();
    QString text;
    switch (m_sortItem) {
    case ByAccount: text = QStringLiteral("Konto, Datum") + r + QStringLiteral(", Eintrag") + r; break;
    case ByDate: text = QStringLiteral("Datum") + r + QStringLiteral(", Eintrag") + r; break;
    case ByID: text = QStringLiteral("Eintrag") + r; break;
    default: break;
    }
    // An unknown sort item leaves the label empty rather than showing the bare prefix.
    m_descriptionSort = text.isEmpty() ? QString() : PrefixSort + text + PostfixSort;
    raiseChanged();
}

void SortCountLogic::CountDescriptionUpdate()
{
    // A MaxCount that a host sets directly reaches this label only on the next count update.
    if (MaxCount != 0)
        m_descriptionCount = PrefixCount + QStringLiteral("maximal ") + QString::number(MaxCount) + PostfixCount;
    else
        m_descriptionCount.clear();
    raiseChanged();
}

QString SortCountLogic::SQLTop() const
{
    // A negative limit, like 0, gives no TOP text.
    return MaxCount > 0 ? QString::number(MaxCount) : QString();
}

QString SortCountLogic::SQLOrderBy(const QString& codeColumn, const QString& dateColumn, const QString& idColumn) const
{
    const QString code = ColumnOrPlaceholder(codeColumn, QStringLiteral("<Code>"));
    const QString date = ColumnOrPlaceholder(dateColumn, QStringLiteral("<Date>"));
    const QString id = ColumnOrPlaceholder(idColumn, QStringLiteral("<ID>"));
    const QString d = SortReverse() ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QString order;
    switch (m_sortItem) {
    // The code column is always ascending; only the date and ID columns follow the direction.
    case ByAccount: order = code + QStringLiteral(" ASC, ") + date + u' ' + d + QStringLiteral(", ") + id + u' ' + d; break;
    case ByDate: order = date + u' ' + d + QStringLiteral(", ") + id + u' ' + d; break;
    case ByID: order = id + u' ' + d; break;
    default: break;
    }
    // Rows with equal BookEntries.ID are further ordered by Movements.ID ascending.
    if (idColumn == QLatin1String("BookEntries.ID"))
        order += QStringLiteral(", Movements.ID ASC");
    return order;
}

}  // namespace selection
