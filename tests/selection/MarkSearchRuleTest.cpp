/*
 * Checks MarkSearchRule from three sides: whether a search text matches a booking text, how a
 * match turns a row's current colour into a new one, and the summary and result texts shown to the
 * user. Each case fills a fresh MarkSearchAnswers, builds a rule from it and queries only that
 * rule. The rule keeps no state between calls, so cases can run in any order.
 */
#include "selection/MarkPaint.h"
#include "selection/MarkSearchRule.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace selection;

namespace {
// Passed to NewColor as the row's standard colour; a cleared mark is expected to come back as
// exactly this value.
constexpr std::int32_t kStandard = 16777215;
}

// Each help pattern gets one text it must match and one it must not, so both the positive and
// negative branch of every wildcard kind is exercised.
TEST(MarkSearchRule, PatternsOfTheHelpTable)
{
    struct Case {
        const char* pattern;
        const char* match;
        const char* noMatch;
    };
    // The examples of the pattern help, case-sensitive as the table reads them.
    const Case cases[] = {
        {"a*a", "aa", "aBC"}, {"a*a", "aBBBa", "aBC"}, {"*ab*", "abc", "aZb"}, {"*ab*", "Xab", "bac"},
        {"a[*]a", "a*a", "aaa"}, {"ab*", "abcdefg", "cab"}, {"a?a", "a3a", "aBBBa"}, {"a#a", "a0a", "a10a"},
        {"a#a", "a2a", "aaa"}, {"[a-z]", "f", "2"}, {"[!a-z]", "9", "b"}, {"[!0-9]", "~", "0"}, {"a[!b-m]#", "az0", "abc"},
        {"a[!b-m]#", "a99", "aj0"},
    };
    // Only SearchText and CaseSensitive are set; pattern matching must therefore be the default
    // for these wildcards to work.
    for (const Case& c : cases) {
        MarkSearchAnswers answers;
        answers.SearchText = QString::fromUtf8(c.pattern);
        answers.CaseSensitive = true;
        const MarkSearchRule rule(answers);
        EXPECT_TRUE(rule.Matches(QString::fromUtf8(c.match))) << c.pattern << " " << c.match;
        EXPECT_FALSE(rule.Matches(QString::fromUtf8(c.noMatch))) << c.pattern << " " << c.noMatch;
    }
}

// PatternMatch false compares the whole text literally, so "Miete*" matches only itself. CondNOT
// inverts the result, and "*" matches even an empty text.
TEST(MarkSearchRule, CaseExactAndNot)
{
    struct Case {
        const char* search;
        bool pattern, caseSensitive, condNot;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"*miete*", true, false, false, "Miete März", true},
        {"*miete*", true, true, false, "Miete März", false},
        {"*Miete*", true, true, false, "Miete März", true},
        {"*märz", true, false, false, "Miete MÄRZ", true},
        {"Miete*", false, false, false, "Miete*", true},
        {"Miete*", false, false, false, "Miete März", false},
        {"MIETE", false, false, false, "miete", true},
        {"*miete*", true, false, true, "Lohn", true},
        {"*miete*", true, false, true, "Miete", false},
        {"*", true, false, false, "", true},
    };
    for (const Case& c : cases) {
        MarkSearchAnswers a;
        a.SearchText = QString::fromUtf8(c.search);
        a.PatternMatch = c.pattern;
        a.CaseSensitive = c.caseSensitive;
        a.CondNOT = c.condNot;
        EXPECT_EQ(MarkSearchRule(a).Matches(QString::fromUtf8(c.text)), c.matches) << c.search << " / " << c.text;
    }
}

// NewColor returns nullopt when the row keeps its colour. Action 0 marks unmarked matches, 1
// clears marked matches, and 2 toggles, turning any non-marked colour into the mark.
TEST(MarkSearchRule, WhatAMatchDoesToTheRow)
{
    struct Case {
        int action;
        bool condAnd;
        std::int32_t current;
        const char* text;
        std::optional<std::int32_t> painted;
    };
    const std::int32_t M = InteriorColorMarked;
    const std::int32_t other = InteriorColorDeleted;
    const Case cases[] = {
        {0, false, kStandard, "Miete", M},
        {0, false, M, "Miete", std::nullopt},
        {0, false, kStandard, "Lohn", std::nullopt},
        {1, false, M, "Miete", kStandard},
        {1, false, kStandard, "Miete", std::nullopt},
        {2, false, M, "Miete", kStandard},
        {2, false, kStandard, "Miete", M},
        {2, false, other, "Miete", M},
        // [UND] only clears marks of rows that do not match, whatever the action.
        {0, true, M, "Lohn", kStandard},
        {2, true, M, "Miete", std::nullopt},
        {0, true, kStandard, "Lohn", std::nullopt},
        {0, true, kStandard, "Miete", std::nullopt},
    };
    // "Miete" is expected to match "*miete*", which relies on the default answers being pattern
    // and case-insensitive.
    for (const Case& c : cases) {
        MarkSearchAnswers a;
        a.SearchText = QStringLiteral("*miete*");
        a.MarkAction = c.action;
        a.CondAND = c.condAnd;
        EXPECT_EQ(MarkSearchRule(a).NewColor(c.current, kStandard, QString::fromUtf8(c.text)), c.painted)
            << c.action << c.condAnd << c.text;
    }
}

// The summary names the field, the mode and the bracketed flags, then the search text, with CRLF
// between lines. Result appends a blank line and the count.
TEST(MarkSearchRule, SummaryAndResult)
{
    MarkSearchAnswers a;
    a.SearchText = QStringLiteral("*Miete*");
    a.CaseSensitive = true;
    a.CondNOT = true;
    a.CondAND = true;
    a.MarkAction = 1;
    const MarkSearchRule rule(a);
    EXPECT_EQ(rule.Summary(), "Buchungstext:\r\nGesucht nach (Muster) (gross/klein) [NICHT] [UND]\r\n*Miete*");
    // A count of 1 uses the singular "Buchung"; 3 uses "Buchungen".
    EXPECT_EQ(rule.Result(1).text, rule.Summary() + "\r\n\r\n1 Buchung Markierung gelöscht!");
    EXPECT_TRUE(rule.Result(1).found);
    EXPECT_EQ(rule.Result(3).text, rule.Summary() + "\r\n\r\n3 Buchungen Markierung gelöscht!");
    // Zero hits give the no-match text and found false.
    EXPECT_EQ(rule.Result(0).text, rule.Summary() + "\r\n\r\nKeine Übereinstimmungen gefunden!");
    EXPECT_FALSE(rule.Result(0).found);

    // With every flag left false, the summary shows only "(Exakt)".
    MarkSearchAnswers exact;
    exact.SearchText = QStringLiteral("abc");
    exact.PatternMatch = false;
    exact.MarkAction = 2;
    EXPECT_EQ(MarkSearchRule(exact).Summary(), "Buchungstext:\r\nGesucht nach (Exakt)\r\nabc");
    EXPECT_EQ(MarkSearchRule(exact).ActionWord(), "umgekehrt");
}
