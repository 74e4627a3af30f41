/*
 * Checks SortCountLogic, which turns a sort item, a direction and a count index into ORDER BY
 * text, a TOP value and descriptions. Callers pass the column names for code, date and entry, and
 * an empty name appears as a placeholder in angle brackets.
 */
#include "selection/SortCountLogic.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using selection::SortCountLogic;

TEST(SortCount, OrderListsAndDescriptions)
{
    struct Case {
        int item;
        int direction;
        QString code, date, id;
        QString orderBy;
        QString description;
    };
    // Item 0 sorts by account, date and entry; item 1 drops the account; item 2 keeps only the
    // entry. Direction 1 reverses date and entry but not the account code. Movements.ID ASC is
    // appended only when the entry column is BookEntries.ID.
    const Case cases[] = {
        {0, 0, "Accounts.Code", "Date", "BookEntries.ID", "Accounts.Code ASC, Date ASC, BookEntries.ID ASC, Movements.ID ASC",
            "Sortiert nach: Konto, Datum, Eintrag"},
        {0, 1, "Accounts.Code", "Date", "BookEntries.ID", "Accounts.Code ASC, Date DESC, BookEntries.ID DESC, Movements.ID ASC",
            "Sortiert nach: Konto, Datum (rückwärts), Eintrag (rückwärts)"},
        {1, 1, "AccountCode", "BookDate", "Entry.ID", "BookDate DESC, Entry.ID DESC",
            "Sortiert nach: Datum (rückwärts), Eintrag (rückwärts)"},
        {2, 0, "", "", "", "<ID> ASC", "Sortiert nach: Eintrag"},
        {0, 0, "", "", "Entry.ID", "<Code> ASC, <Date> ASC, Entry.ID ASC", "Sortiert nach: Konto, Datum, Eintrag"},
    };
    for (const Case& c : cases) {
        SortCountLogic s;
        s.setSortItem(c.item);
        s.setDirection(c.direction);
        EXPECT_EQ(s.SQLOrderBy(c.code, c.date, c.id), c.orderBy);
        EXPECT_EQ(s.DescriptionSort(), c.description);
    }
}

TEST(SortCount, CountListAndPresets)
{
    SortCountLogic s;
    EXPECT_EQ(s.MaxCount, 0);
    EXPECT_EQ(s.SQLTop(), "");
    EXPECT_EQ(s.DescriptionCount(), "");
    // Count index 3 gives a top of 50; index 0 means no limit, with empty TOP and description
    // text.
    s.setCountIndex(3);
    EXPECT_EQ(s.SQLTop(), "50");
    EXPECT_EQ(s.DescriptionCount(), "Anzahl: maximal 50");
    s.setCountIndex(0);
    EXPECT_EQ(s.SQLTop(), "");
    EXPECT_EQ(s.DescriptionCount(), "");

    // This preset sets the top to 100 and sorts by entry alone, newest first.
    s.SelectLast100Clicked();
    EXPECT_EQ(s.SQLTop(), "100");
    EXPECT_EQ(s.SQLOrderBy("Accounts.Code", "Date", "BookEntries.ID"), "BookEntries.ID DESC, Movements.ID ASC");
    EXPECT_EQ(s.DescriptionSort(), "Sortiert nach: Eintrag (rückwärts)");

    // Reset is run twice to show it can be repeated; afterwards account sort, forward direction
    // and no top are back.
    s.ControlReset();
    s.ControlReset();
    // There are eight count entries, and the last one, index 7, sets MaxCount to 1000.
    EXPECT_EQ(SortCountLogic::CountEntries().size(), 8);
    EXPECT_TRUE(s.SortAccount());
    EXPECT_TRUE(s.SortForward());
    EXPECT_EQ(s.SQLTop(), "");
    s.setCountIndex(7);
    EXPECT_EQ(s.MaxCount, 1000);
}
