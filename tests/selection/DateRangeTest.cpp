/*
 * Tests DateRangeLogic and DateRangeQuickChoice. DateRangeLogic has a From side and a To side,
 * each with a mode, a type index, a picked date and year, number and count boxes. It turns them
 * into a German Description (dd.mm.yyyy) and an SQL condition with #MM/DD/YYYY# literals. Setters
 * such as SetMonth, SetWeek, SetDay and QuickApply fill both sides at once. The widget calls
 * (setMode, setYearText, YearLeft, setNumberIndex) give the same result step by step. ClockScope
 * fixes today's date, so ranges counted from today are reproducible. DateRangeQuickChoice keeps
 * the dialog's Before, Range and Number between Edit calls.
 */
#include "SelectionFixture.h"
#include "selection/DateRangeLogic.h"
#include "selection/DateRangeQuickChoice.h"
#include "ui/ScriptedMessageBox.h"

#include <gtest/gtest.h>

using selection::DateRangeLogic;
using selection::DateRangeQuickChoice;
using selection::test::ClockScope;
using value::Date;
using value::Variant;
using Side = DateRangeLogic::Side;

namespace {

// SetFromTo takes Variants, and a null Variant leaves that side open.
Variant day(int y, int m, int d)
{
    return Variant(Date::fromYmd(y, m, d));
}

}  // namespace

// The picked date and year default to today (15.05.2024) and the count to 1. Both ends stay null,
// so nothing is restricted.
TEST(DateRange, NewControlRestrictsNothing)
{
    ClockScope clock(2024, 5, 15);
    DateRangeLogic r;
    EXPECT_EQ(r.Description(), "");
    EXPECT_EQ(r.SQL(QStringLiteral("Date")), "");
    EXPECT_TRUE(r.DateFrom().isNull());
    EXPECT_TRUE(r.DateTo().isNull());
    EXPECT_EQ(r.side(Side::From).picked, Date::fromYmd(2024, 5, 15));
    EXPECT_EQ(r.side(Side::From).yearText, "2024");
    EXPECT_EQ(r.side(Side::To).countText, "1");
}

// A single end gives >= or <=, equal ends give =, and different ends give BETWEEN. An end before
// the start gives FALSE and the mark [BIS < VON]. SetDay(d, n) with n 0 leaves the end open, and n
// days include d: 05.03 plus 3 days ends 07.03. SetWeek(2024, 2, 2) covers weeks 2 and 3, 08.01 to
// 21.01. February 2024 ends on the 29th. With today 15.05, QuickApply("Monat", 1, 1) gives April,
// ("Tag", 0, 7) gives the seven days 09.05 to 15.05, and ("Monat", 2, 0) starts on 01.03 with an
// open end.
TEST(DateRange, DescriptionsAndConditions)
{
    ClockScope clock(2024, 5, 15);
    struct Case {
        const char* name;
        std::function<void(DateRangeLogic&)> set;
        QString description;
        QString sql;
    };
    const Case cases[] = {
        {"start only", [](DateRangeLogic& r) { r.SetFromTo(day(2024, 3, 1), Variant::null()); },
            "Datum: Ab dem 01.03.2024", "(Date>=#03/01/2024#)"},
        {"end only", [](DateRangeLogic& r) { r.SetFromTo(Variant::null(), day(2024, 3, 31)); },
            "Datum: Bis am 31.03.2024", "(Date<=#03/31/2024#)"},
        {"month and one more", [](DateRangeLogic& r) { r.SetMonth(2024, 3, 1); },
            "Datum: Vom 01.03.2024 bis am 31.03.2024", "(Date BETWEEN #03/01/2024# AND #03/31/2024#)"},
        {"one day", [](DateRangeLogic& r) { r.SetFromTo(day(2024, 3, 5), day(2024, 3, 5)); }, "Datum: Am 05.03.2024",
            "(Date=#03/05/2024#)"},
        {"end before start", [](DateRangeLogic& r) { r.SetFromTo(day(2024, 3, 5), day(2024, 3, 1)); },
            "Datum: Vom 05.03.2024 bis am 01.03.2024  [BIS < VON]", "FALSE"},
        {"SetDay open", [](DateRangeLogic& r) { r.SetDay(Date::fromYmd(2024, 3, 5), 0); }, "Datum: Ab dem 05.03.2024",
            "(Date>=#03/05/2024#)"},
        {"SetDay one", [](DateRangeLogic& r) { r.SetDay(Date::fromYmd(2024, 3, 5), 1); }, "Datum: Am 05.03.2024",
            "(Date=#03/05/2024#)"},
        {"SetDay three", [](DateRangeLogic& r) { r.SetDay(Date::fromYmd(2024, 3, 5), 3); },
            "Datum: Vom 05.03.2024 bis am 07.03.2024", "(Date BETWEEN #03/05/2024# AND #03/07/2024#)"},
        {"SetYear", [](DateRangeLogic& r) { r.SetYear(2024); }, "Datum: Ab dem 01.01.2024", "(Date>=#01/01/2024#)"},
        {"SetMonth February", [](DateRangeLogic& r) { r.SetMonth(2024, 2, 1); },
            "Datum: Vom 01.02.2024 bis am 29.02.2024", "(Date BETWEEN #02/01/2024# AND #02/29/2024#)"},
        {"SetWeek two", [](DateRangeLogic& r) { r.SetWeek(2024, 2, 2); }, "Datum: Vom 08.01.2024 bis am 21.01.2024",
            "(Date BETWEEN #01/08/2024# AND #01/21/2024#)"},
        {"SetQuarter after SetWeek",
            [](DateRangeLogic& r) {
                r.SetWeek(2024, 2, 2);
                // The quarter replaces the earlier weeks entirely. Nothing of SetWeek remains in
                // the range.
                r.SetQuarter(2024, 2, 1);
            },
            "Datum: Vom 01.04.2024 bis am 30.06.2024", "(Date BETWEEN #04/01/2024# AND #06/30/2024#)"},
        {"quick last month", [](DateRangeLogic& r) { r.QuickApply(QStringLiteral("Monat"), 1, 1); },
            "Datum: Vom 01.04.2024 bis am 30.04.2024", "(Date BETWEEN #04/01/2024# AND #04/30/2024#)"},
        {"quick seven days", [](DateRangeLogic& r) { r.QuickApply(QStringLiteral("Tag"), 0, 7); },
            "Datum: Vom 09.05.2024 bis am 15.05.2024", "(Date BETWEEN #05/09/2024# AND #05/15/2024#)"},
        {"quick two months back, open", [](DateRangeLogic& r) { r.QuickApply(QStringLiteral("Monat"), 2, 0); },
            "Datum: Ab dem 01.03.2024", "(Date>=#03/01/2024#)"},
        {"the widgets: month list", [](DateRangeLogic& r) {
             r.setMode(Side::From, 1);
             r.setTypeIndex(Side::From, 2);  // "Monat"
             r.setYearText(Side::From, QStringLiteral("2024"));
             r.YearLeft(Side::From);
             // Number index 2 of the month list is March. With To mode 2, the range ends on the
             // last day of that month, 31.03.
             r.setNumberIndex(Side::From, 2);
             r.setMode(Side::To, 2);
         },
            "Datum: Vom 01.03.2024 bis am 31.03.2024", "(Date BETWEEN #03/01/2024# AND #03/31/2024#)"},
        {"enabled clears", [](DateRangeLogic& r) {
             r.SetMonth(2024, 3, 1);
             // setEnabled(true) resets the range, so neither a description nor a condition
             // remains.
             r.setEnabled(true);
         },
            "", ""},
    };
    for (const Case& c : cases) {
        // A fresh logic per case, so no setter's side state leaks into the next case.
        DateRangeLogic r;
        c.set(r);
        EXPECT_EQ(r.Description(), c.description) << c.name;
        EXPECT_EQ(r.SQL(QStringLiteral("Date")), c.sql) << c.name;
    }
}

TEST(DateRange, ModeRulesFrameCaptionsAndChanged)
{
    ClockScope clock(2024, 5, 15);
    DateRangeLogic r;
    int changed = 0;
    r.onChanged([&] { ++changed; });
    r.SetFromTo(day(2024, 3, 5), day(2024, 3, 1));
    EXPECT_GT(changed, 0);
    // Each side's caption carries its own date. The mismatch mark goes on the To caption.
    EXPECT_EQ(r.side(Side::From).caption, "Vom 05.03.2024");
    EXPECT_EQ(r.side(Side::To).caption, "Bis am 01.03.2024  [BIS < VON]");

    r.setMode(Side::To, 4);  // "Bereich" needs the start "Datum"
    EXPECT_FALSE(r.side(Side::From).modeEnabled[2]);
    // From mode 0 forces To back to mode 0. From mode 3 turns the range into the single date "Am
    // 05.03.2024" and disables every To mode.
    r.setMode(Side::From, 0);
    EXPECT_EQ(r.side(Side::To).mode, 0);
    r.setMode(Side::From, 3);
    EXPECT_EQ(r.side(Side::To).mode, 0);
    for (const bool enabled : r.side(Side::To).modeEnabled)
        EXPECT_FALSE(enabled);
    EXPECT_EQ(r.Description(), "Datum: Am 05.03.2024");

    // Choosing the same option again runs nothing.
    changed = 0;
    r.setMode(Side::From, 3);
    EXPECT_EQ(changed, 0);
}

TEST(DateRange, LimitsAndTheirMarks)
{
    ClockScope clock(2024, 5, 15);
    DateRangeLogic r;
    // Setting a minimum also moves the From picked date onto it. A start before the minimum is
    // clamped to it and marked [MIN].
    r.setMinDate(day(2024, 1, 1));
    EXPECT_EQ(r.side(Side::From).picked, Date::fromYmd(2024, 1, 1));
    r.SetFromTo(day(2023, 11, 1), Variant::null());
    EXPECT_EQ(r.Description(), "Datum: Ab dem 01.01.2024  [MIN]");

    DateRangeLogic onlyMax;
    onlyMax.setMaxDate(day(2024, 12, 31));
    onlyMax.SetFromTo(day(2024, 12, 31), Variant::null());
    EXPECT_EQ(onlyMax.Description(), "Datum: Ab dem 31.12.2024");
    // A start equal to the maximum gets no mark. An end beyond the maximum is clamped to it and
    // marked [MAX].
    onlyMax.SetFromTo(Variant::null(), day(2025, 6, 1));
    EXPECT_EQ(onlyMax.Description(), "Datum: Bis am 31.12.2024  [MAX]");
}

// Leaving a year box puts a year before 1900 on 1900 and one after 3000 (the end: 2999) on that
// limit, and a negative count on its absolute value, without a word; only a text that is no whole
// number is refused (the focus stays, the box shows the fallback).
TEST(DateRange, YearAndCountBoxes)
{
    ClockScope clock(2024, 5, 15);
    struct Case {
        Side side;
        bool year;
        const char* typed;
        const char* shown;
        const char* message; // "" when taken
    };
    const Case cases[] = {
        {Side::From, true, "1950", "1950", ""},
        {Side::From, true, "1850", "1900", ""},
        {Side::From, true, "3001", "3000", ""},
        {Side::From, true, "-2026", "1900", ""},
        {Side::To, true, "3000", "2999", ""},
        {Side::To, true, "1899", "1900", ""},
        {Side::To, true, "2999", "2999", ""},
        {Side::To, false, "-3", "3", ""},
        {Side::From, false, "-12", "12", ""},
        {Side::To, false, "0", "0", ""},
        {Side::From, true, "abc", "2024", "Kann die Zahl nicht erkennen!"},
        {Side::To, false, "99999999999", "1", "Ungültige Zahl!"},
    };
    // The fallback for an unreadable year is today's year. For a count out of range, it is 1.
    for (const Case& c : cases) {
        ui::ScopedScriptedMessageBox box;
        DateRangeLogic r;
        c.year ? r.setYearText(c.side, QString::fromUtf8(c.typed)) : r.setCountText(c.side, QString::fromUtf8(c.typed));
        // Validation returns true when it refuses. Only accepted text goes on to YearLeft or
        // CountLeft, as it would when the focus moves on.
        const bool refused = c.year ? r.ValidateYear(c.side) : r.ValidateCount(c.side);
        EXPECT_EQ(refused, *c.message != 0) << c.typed;
        if (!refused)
            c.year ? r.YearLeft(c.side) : r.CountLeft(c.side);
        EXPECT_EQ(c.year ? r.side(c.side).yearText : r.side(c.side).countText, QString::fromUtf8(c.shown)) << c.typed;
        if (!*c.message) {
            EXPECT_TRUE(box.shown().isEmpty()) << c.typed;
            continue;
        }
        ASSERT_EQ(box.shown().size(), 1) << c.typed;
        // Every refusal appends the same second line, and both messages use the title "Zahl".
        EXPECT_EQ(box.shown()[0].request.text, QString::fromUtf8(c.message) + "\r\nBitte nochmals eingeben!");
        EXPECT_EQ(box.shown()[0].request.title, "Zahl");
    }
    DateRangeLogic r;
    r.setYearText(Side::From, QStringLiteral("1900"));
    // Previous from 1900 followed by leaving the box still shows 1900.
    r.YearButtonClicked(Side::From, DateRangeLogic::YearButton::Previous);
    r.YearLeft(Side::From);
    EXPECT_EQ(r.side(Side::From).yearText, "1900");
}

TEST(DateRange, NumberButtonsAndSingleDateLook)
{
    ClockScope clock(2024, 8, 15);
    DateRangeLogic r;
    // Today is 15.08.2024. On the quarter list, Current selects index 2 (the third quarter) and
    // Last selects index 3. Next at the last entry stays at 3.
    r.SetQuarter(2024, 1);
    r.NumberButtonClicked(Side::From, DateRangeLogic::NumberButton::Current);
    EXPECT_EQ(r.side(Side::From).numberIndex, 2);
    r.NumberButtonClicked(Side::From, DateRangeLogic::NumberButton::Last);
    EXPECT_EQ(r.side(Side::From).numberIndex, 3);
    r.NumberButtonClicked(Side::From, DateRangeLogic::NumberButton::Next);
    EXPECT_EQ(r.side(Side::From).numberIndex, 3);
    // Going back a year makes the start 01.10.2023, and the end stays open.
    r.YearButtonClicked(Side::From, DateRangeLogic::YearButton::Previous);
    EXPECT_EQ(r.Description(), "Datum: Ab dem 01.10.2023");

    // A single From date shows today, hides the To frame and disables From modes 0 and 1.
    // SetFromTo with one date then describes just that day.
    r.SetFromDateOnly(true, false);
    EXPECT_EQ(r.Description(), "Datum: Am 15.08.2024");
    EXPECT_FALSE(r.toFrameVisible());
    EXPECT_FALSE(r.side(Side::From).modeEnabled[0]);
    EXPECT_FALSE(r.side(Side::From).modeEnabled[1]);
    r.SetFromTo(day(2024, 1, 31));
    EXPECT_EQ(r.Description(), "Datum: Am 31.01.2024");
}

TEST(DateRangeQuickChoice, FirstUseAndTheMonthButtons)
{
    DateRangeQuickChoice q;
    // Edit sets DialogCanceled until Ok or a month button closes the dialog. The first use
    // defaults to Before 1, Range "Monat" and Number 1. TodayText uses a two-digit year.
    q.Edit(Date::fromYmd(2024, 5, 15));
    EXPECT_TRUE(q.DialogCanceled);
    EXPECT_EQ(q.TodayText(), "15.05.24");
    EXPECT_EQ(q.Caption(), "Datumsbereich auswählen");
    q.Ok();
    EXPECT_FALSE(q.DialogCanceled);
    EXPECT_EQ(q.Before, 1);
    EXPECT_EQ(q.Range, "Monat");
    EXPECT_EQ(q.Number, 1);

    q.Edit(Date::fromYmd(2024, 6, 1));
    // Cancel undoes chooseRange and leaves Range and TodayText as the last accepted Edit left
    // them. ActualMonth closes as accepted with Before 0.
    q.chooseRange(0);
    q.Cancel();
    EXPECT_TRUE(q.DialogCanceled);
    EXPECT_EQ(q.Range, "Monat");
    EXPECT_EQ(q.TodayText(), "15.05.24");
    q.ActualMonth();
    EXPECT_FALSE(q.DialogCanceled);
    EXPECT_EQ(q.Before, 0);

    q.FromDateOnly = true;
    EXPECT_EQ(q.Caption(), "Datum auswählen");
    EXPECT_FALSE(q.NumberVisible());
}
