#pragma once
// The logic of ctlSortCount: the sort order (account/date/entry, forwards or backwards) and the row
// limit of an entry search, given as the texts behind " TOP " and " ORDER BY ".
//
// Face: options "Sortieren nach" (SortItems()) bound to sortItem/setSortItem, "Sortier-Richtung"
// (Directions()) to direction/setDirection, the count list (CountEntries()) to countIndex/
// setCountIndex, the buttons "Alle" and "Letzte 100" to SelectAllClicked/SelectLast100Clicked, the
// two labels to DescriptionSort and DescriptionCount (re-read on Changed).

#include "selection/ChangeNotifier.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace selection {

class SortCountLogic : public ChangeNotifier {
public:
    enum SortItem { ByAccount = 0, ByDate = 1, ByID = 2 };
    enum Direction { Forward = 0, Reverse = 1 };

    SortCountLogic();

    QString PrefixSort;
    QString PostfixSort;
    QString PrefixCount;
    QString PostfixCount;
    // The row limit; 0 = all rows. Set by the count list; a host may set it too.
    std::int32_t MaxCount = 0;

    // The four texts to their defaults, then SortSelectAll.
    void ControlReset();
    // Account order, forwards, count "(Alle)".
    void SortSelectAll();
    // Entry order, backwards, count "100": the last 100 entries.
    void SortSelectLast100();

    bool SortAccount() const { return m_sortItem == ByAccount; }
    bool SortDate() const { return m_sortItem == ByDate; }
    bool SortID() const { return m_sortItem == ByID; }
    bool SortForward() const { return m_direction == Forward; }
    bool SortReverse() const { return m_direction == Reverse; }
    void SortAccountSet() { chooseSortItem(ByAccount); }
    void SortDateSet() { chooseSortItem(ByDate); }
    void SortIDSet() { chooseSortItem(ByID); }
    void SortForwardSet() { chooseDirection(Forward); }
    void SortReverseSet() { chooseDirection(Reverse); }

    static QStringList SortItems();
    static QStringList Directions();
    // "(Alle)", "10", "20", "50", "100", "200", "500", "1000".
    static QStringList CountEntries();
    int sortItem() const { return m_sortItem; }
    int direction() const { return m_direction; }
    int countIndex() const { return m_countIndex; }
    // Option clicks and a pick in the count list: their handlers run when the choice changes.
    void setSortItem(int item);
    void setDirection(int direction);
    void setCountIndex(int index);
    void SelectAllClicked();
    void SelectLast100Clicked();

    const QString& DescriptionSort() const { return m_descriptionSort; }
    const QString& DescriptionCount() const { return m_descriptionCount; }
    // MaxCount in decimal when above 0, else "".
    QString SQLTop() const;
    // The order list without "ORDER BY"; columns "<Code>", "<Date>", "<ID>" unless given. The ID
    // column "BookEntries.ID" adds ", Movements.ID ASC".
    QString SQLOrderBy(const QString& codeColumn = QString(), const QString& dateColumn = QString(),
        const QString& idColumn = QString()) const;

private:
    void chooseSortItem(int item);
    void chooseDirection(int direction);
    void SortDescriptionUpdate();
    void CountDescriptionUpdate();

    int m_sortItem = -1;
    int m_direction = -1;
    int m_countIndex = -1;
    QString m_descriptionSort;
    QString m_descriptionCount;
};

}  // namespace selection
