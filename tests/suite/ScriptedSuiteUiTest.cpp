// Scripted answers to the suite's dialogs: their text and JSON forms, how answers become field
// values, and the record of every call.

#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/dialogs/DialogForm.h"
#include "support/ValueTesting.h"

#include <QDate>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using suite::DialogForm;
using suite::FieldKind;
using suite::ScriptedAnswer;
using value::errorOf;
using value::Variant;

TEST(ScriptedAnswer, TextAndJsonForms)
{
    const ScriptedAnswer text = ScriptedAnswer::fromText(
        QStringLiteral("DateFrom=01.01.2025, SortMode=3, JournalsToExclude=\"3,7\", Text=Miete Lager"));
    EXPECT_FALSE(text.cancel);
    EXPECT_EQ(text.values.value(QStringLiteral("DateFrom")).toString(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(text.values.value(QStringLiteral("SortMode")).toString(), QStringLiteral("3"));
    EXPECT_EQ(text.values.value(QStringLiteral("JournalsToExclude")).toString(), QStringLiteral("3,7"));
    EXPECT_EQ(text.values.value(QStringLiteral("Text")).toString(), QStringLiteral("Miete Lager"));
    EXPECT_TRUE(ScriptedAnswer::fromText(QStringLiteral(" Cancel ")).cancel);
    EXPECT_EQ(errorOf([] { ScriptedAnswer::fromText(QStringLiteral("SortMode")); }), value::err::InvalidProcedureCall);

    auto json = [](const char* text) { return ScriptedAnswer::fromJson(QJsonDocument::fromJson(text).object()); };
    EXPECT_TRUE(json(R"({"cancel": true})").cancel);
    EXPECT_EQ(json(R"({"SortMode": 3})").values.value(QStringLiteral("SortMode")).toInt(), 3);
    EXPECT_EQ(json(R"({"values": {"SortMode": 4}})").values.value(QStringLiteral("SortMode")).toInt(), 4);
    EXPECT_FALSE(json(R"({"cancel": false, "BookMode": 1})").values.contains(QStringLiteral("cancel")));
}

TEST(DialogForm, AnswersBecomeValuesOfTheFieldsKind)
{
    struct Case {
        FieldKind kind;
        bool optional;
        QVariant answer;
        Variant expected; // Empty: the answer does not fit (error 13)
    } cases[] = {
        {FieldKind::Text, false, QStringLiteral("O'Neil"), Variant("O'Neil")},
        {FieldKind::Text, true, QString(), Variant::null()},
        {FieldKind::Integer, false, QStringLiteral("42"), Variant(42)},
        {FieldKind::Integer, false, 7.0, Variant(7)},
        {FieldKind::Integer, false, QStringLiteral("4x"), Variant()},
        {FieldKind::Integer, true, QString(), Variant::null()},
        {FieldKind::Number, false, QStringLiteral("8.1"), Variant(8.1)},
        {FieldKind::Boolean, false, true, Variant(true)},
        {FieldKind::Boolean, false, QStringLiteral("Ja"), Variant(true)},
        {FieldKind::Boolean, false, QStringLiteral("nein"), Variant(false)},
        {FieldKind::Boolean, false, QStringLiteral("vielleicht"), Variant()},
        {FieldKind::Date, false, QStringLiteral("2025-03-31"), Variant(value::Date::fromYmd(2025, 3, 31))},
        {FieldKind::Date, false, QStringLiteral("31.03.2025"), Variant(value::Date::fromYmd(2025, 3, 31))},
        {FieldKind::Date, false, QDate(2026, 1, 2), Variant(value::Date::fromYmd(2026, 1, 2))},
        {FieldKind::Date, false, QString(), Variant::null()},
        {FieldKind::Date, false, QStringLiteral("gestern"), Variant()},
        {FieldKind::Amount, false, QStringLiteral("1250.05"),
            Variant(value::Currency::fromInvariantString(QStringLiteral("1250.05")))},
        {FieldKind::Amount, false, 12.5, Variant(value::Currency::fromInvariantString(QStringLiteral("12.5")))},
        {FieldKind::Amount, false, QStringLiteral("zwölf"), Variant()},
        {FieldKind::Choice, false, QStringLiteral("2"), Variant(2)},
        {FieldKind::Choice, false, QStringLiteral("verbucht"), Variant(2)},
        {FieldKind::Choice, false, QStringLiteral("7"), Variant()},
    };
    for (const Case& c : cases) {
        DialogForm form(QStringLiteral("Test"), QStringLiteral("Test"));
        suite::FormField& field = form.add(QStringLiteral("F"), QStringLiteral("Feld"), c.kind, Variant(), c.optional);
        field.choices = {{1, QStringLiteral("Unverbucht")}, {2, QStringLiteral("Verbucht")}};
        if (c.expected.isEmpty()) {
            EXPECT_EQ(errorOf([&] { form.answer(QStringLiteral("f"), c.answer); }), value::err::TypeMismatch)
                << c.answer.toString().toStdString();
        } else {
            form.answer(QStringLiteral("f"), c.answer);
            EXPECT_EQ(form.value(QStringLiteral("F")), c.expected) << c.answer.toString().toStdString();
        }
    }
}

TEST(ScriptedSuiteUi, AnswersEachKindFromItsQueueAndRecordsEveryCall)
{
    suite::ScriptedSuiteUi ui;
    ui.answer(QStringLiteral("B"), {{QStringLiteral("Count"), 2}});
    ui.enqueue(QStringLiteral("A"), ScriptedAnswer::fromText(QStringLiteral("Name=Neu")));
    ui.cancel(QStringLiteral("A"));
    DialogForm a(QStringLiteral("A"), QStringLiteral("Dialog A"));
    a.add(QStringLiteral("Name"), QStringLiteral("Name"), FieldKind::Text, QStringLiteral("Alt"));
    DialogForm b(QStringLiteral("B"), QStringLiteral("Dialog B"));
    b.add(QStringLiteral("Count"), QStringLiteral("Anzahl"), FieldKind::Integer, 0);

    EXPECT_TRUE(ui.runForm(a));
    EXPECT_EQ(a.value(QStringLiteral("Name")), Variant("Neu"));
    EXPECT_FALSE(ui.runForm(a));
    EXPECT_TRUE(ui.runForm(b));
    EXPECT_FALSE(ui.runForm(b));
    EXPECT_EQ(ui.pending(), 0);

    const auto& calls = ui.calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].kind, QStringLiteral("A"));
    EXPECT_EQ(calls[0].caption, QStringLiteral("Dialog A"));
    EXPECT_EQ(calls[0].shown.value(QStringLiteral("Name")).toString(), QStringLiteral("Alt"));
    EXPECT_EQ(calls[0].answered.value(QStringLiteral("Name")).toString(), QStringLiteral("Neu"));
    EXPECT_TRUE(calls[1].canceled && calls[1].scripted);
    EXPECT_EQ(calls[2].answered.value(QStringLiteral("Count")).toInt(), 2);
    EXPECT_TRUE(calls[3].canceled);
    EXPECT_FALSE(calls[3].scripted);

    ui.answer(QStringLiteral("A"), {{QStringLiteral("Nmae"), QStringLiteral("x")}});
    EXPECT_EQ(errorOf([&] { ui.runForm(a); }), value::err::InvalidProcedureCall);
}

} // namespace
