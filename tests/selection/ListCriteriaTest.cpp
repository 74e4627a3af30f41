/*
 * Checks the two list-based selection criteria, account types and journals, against the finance
 * fixture's database. Each criterion loads its items only once a database is set, and its ticked
 * items turn into an SQL condition and a German description. An empty condition means everything
 * is chosen, while "FALSE" means nothing is; the journal criterion adds a booked-state clause
 * joined by AND. The tests also pin down when the Changed callback fires, so their steps run in
 * order: attach the callback, set the database, load, then tick.
 */
#include "SelectionFixture.h"
#include "selection/AccountTypeSelectLogic.h"
#include "selection/JournalSelectLogic.h"

#include <gtest/gtest.h>

using selection::AccountTypeSelectLogic;
using selection::JournalSelectLogic;
using selection::test::FinanceFixture;

TEST(AccountTypeSelect, ListConditionAndDescription)
{
    FinanceFixture f;
    AccountTypeSelectLogic a;
    int changed = 0;
    // The counter records every Changed notification; it is reset before each step whose
    // notifications are counted.
    a.onChanged([&] { ++changed; });
    EXPECT_EQ(a.SQL(), "");
    EXPECT_EQ(a.Description(), "");
    EXPECT_TRUE(a.NoSelection());
    a.LoadItems();
    EXPECT_EQ(changed, 0);  // no database yet

    // Once the database is set, one load fills three items and notifies exactly once; the
    // condition stays empty, as in the all-ticked case below, while NoSelection turns false.
    a.DatabaseFin = f.database();
    a.LoadItems();
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(a.items().size(), 3);
    EXPECT_EQ(a.items()[0].text, "Finanzbuchhaltung");
    // This item's key carries the MasterID 12 that appears in the IN lists below; the ledger item
    // is expressed by the IsGeneralLedger flag instead of an ID.
    EXPECT_EQ(a.items()[1].key, "Key12");
    EXPECT_EQ(a.items()[1].text, "1100  Debitoren");
    EXPECT_EQ(a.items()[2].text, "2000  Kreditoren");
    EXPECT_EQ(a.SQL(), "");
    EXPECT_FALSE(a.NoSelection());

    struct Case {
        bool ledger, debtors, creditors;
        QString sql;
        QString description;
    };
    // Worked cases: debtors plus creditors give MasterID IN (12, 15); ledger plus creditors join
    // the flag and the remaining ID with OR; none ticked gives FALSE described as "Keine"; all
    // ticked collapses back to no condition and no description.
    const Case cases[] = {
        {true, false, false, "(Accounts.IsGeneralLedger)", "Kontenart: Finanzbuchhaltung"},
        {false, true, true, "(Accounts.MasterID IN (12, 15))", "Kontenart: 1100  Debitoren, 2000  Kreditoren"},
        {true, false, true, "(Accounts.IsGeneralLedger OR Accounts.MasterID IN (15))",
            "Kontenart: Finanzbuchhaltung, 2000  Kreditoren"},
        {false, false, false, "FALSE", "Kontenart: Keine"},
        {true, true, true, "", ""},
    };
    for (const Case& c : cases) {
        changed = 0;
        a.setItemChecked(0, c.ledger);
        a.setItemChecked(1, c.debtors);
        a.setItemChecked(2, c.creditors);
        EXPECT_EQ(a.SQL(), c.sql);
        EXPECT_EQ(a.Description(), c.description);
        // NoSelection is true exactly when the condition is the literal FALSE, that is when
        // nothing is ticked.
        EXPECT_EQ(a.NoSelection(), c.sql == "FALSE");
    }
    changed = 0;
    a.CheckAll(false);
    a.CheckAll(false);
    EXPECT_EQ(changed, 2);  // the buttons raise Changed once each, also without a change
    EXPECT_EQ(a.SQL(), "FALSE");
    changed = 0;
    // setItemChecked notifies only on a real change: the second identical tick leaves the count at
    // one, unlike CheckAll above.
    a.setItemChecked(1, true);
    a.setItemChecked(1, true);
    EXPECT_EQ(changed, 1);
}

TEST(JournalSelect, ListConditionAndDescription)
{
    FinanceFixture f;
    JournalSelectLogic j;
    // Before loading, the journal list is empty, yet the booked state alone already yields its
    // clause and its description.
    EXPECT_TRUE(j.NoSelection());
    EXPECT_EQ(j.SQL(), "");
    // Booked state 1 keeps unposted entries, where Definitive is Null; the cases below show 2
    // negating that clause and 0 adding nothing.
    j.setBookedState(1);
    EXPECT_EQ(j.SQL(), "(BookEntries.Definitive is Null)");
    EXPECT_EQ(j.Description(), "Unverbucht");

    j.DatabaseFin = f.database();
    j.LoadItems();
    // Loading keeps the booked state that was set before it.
    EXPECT_EQ(j.bookedState(), 1);
    ASSERT_EQ(j.items().size(), 5);
    EXPECT_EQ(j.items()[1].text, "Haupt  1");
    EXPECT_EQ(j.items()[3].text, "Abschluss");
    EXPECT_FALSE(j.items()[3].checked);
    EXPECT_EQ(j.items()[4].text, "Vorlage  9999998");
    EXPECT_TRUE(j.items()[4].checked);
    // The journal coded 9999999 is left out from the start.
    EXPECT_EQ(j.SQL(), "(BookEntries.JournalID NOT IN (4)) AND (BookEntries.Definitive is Null)");

    struct Case {
        QList<bool> ticks;
        int booked;
        QString sql;
        QString description;
    };
    // With items left unticked, the condition lists their IDs under NOT IN and the description
    // begins with "Ohne" and the quoted item texts. With none ticked, the condition is FALSE,
    // still ANDed with the booked clause. The journal part and the booked part of the description
    // are joined by " / ".
    const Case cases[] = {
        {{true, true, true, true, true}, 0, "", ""},
        {{true, true, true, true, true}, 1, "(BookEntries.Definitive is Null)", "Unverbucht"},
        {{false, true, false, true, true}, 2, "(BookEntries.JournalID NOT IN (0, 3)) AND (NOT (BookEntries.Definitive is Null))",
            "Journal: Ohne 'Unverbucht, Lohn  5' / Verbucht"},
        {{false, false, false, false, false}, 1, "FALSE AND (BookEntries.Definitive is Null)", "Journal: Keine / Unverbucht"},
        {{false, false, false, false, false}, 0, "FALSE", "Journal: Keine"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.ticks.size(); ++i)
            j.setItemChecked(i, c.ticks[i]);
        j.setBookedState(c.booked);
        EXPECT_EQ(j.SQL(), c.sql);
        EXPECT_EQ(j.Description(), c.description);
        // Here NoSelection follows a leading FALSE, because the booked clause may come after it.
        EXPECT_EQ(j.NoSelection(), c.sql.startsWith("FALSE"));
    }

    int changed = 0;
    // The callback is attached only now, so the ticks above count for nothing and only the reset
    // is observed.
    j.onChanged([&] { ++changed; });
    j.ControlReset();
    EXPECT_EQ(changed, 0);  // booked state already "Alle", the list only emptied
    EXPECT_EQ(j.Prefix, "Journal: ");
    EXPECT_EQ(j.items().size(), 0);
}
