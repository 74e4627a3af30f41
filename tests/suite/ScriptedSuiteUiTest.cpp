// Scripted answers to the suite's dialogs: their text and JSON forms, how answers become field
// values, and the record of every call.

#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/dialogs/DialogForm.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"

#include <QDate>
#include <QJsonDocument>
#include <cmath>
#include <limits>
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

TEST(DialogForm, NumbersOutOfRangeOrWithAFractionAreRefusedNamingTheField)
{
    struct Case {
        FieldKind kind;
        QVariant answer;
        int error;
        const char* description;
    } cases[] = {
        {FieldKind::Integer, 1e20, value::err::Overflow,
            "Überlauf im Feld Beleg (BookingEditor.DocumentID): '1e+20' liegt ausserhalb des erlaubten Bereichs. "
            "Geben Sie eine kleinere Zahl ein."},
        {FieldKind::Integer, QStringLiteral("1e20"), value::err::Overflow,
            "Überlauf im Feld Beleg (BookingEditor.DocumentID): '1e20' liegt ausserhalb des erlaubten Bereichs. "
            "Geben Sie eine kleinere Zahl ein."},
        {FieldKind::Integer, QStringLiteral("2147483648"), value::err::Overflow, nullptr},
        {FieldKind::Integer, qlonglong(-2147483649LL), value::err::Overflow, nullptr},
        {FieldKind::Integer, 600.9, value::err::TypeMismatch,
            "Die Antwort für Beleg (BookingEditor.DocumentID) ist keine ganze Zahl: '600.9'"},
        {FieldKind::Integer, QStringLiteral("600.5"), value::err::TypeMismatch, nullptr},
        {FieldKind::Integer, std::nan(""), value::err::TypeMismatch, nullptr},
        {FieldKind::Number, QStringLiteral("1e400"), value::err::TypeMismatch, nullptr},
        {FieldKind::Number, std::numeric_limits<double>::infinity(), value::err::Overflow, nullptr},
        {FieldKind::Amount, 1e20, value::err::Overflow, nullptr},
        {FieldKind::Amount, QStringLiteral("99999999999999999999"), value::err::Overflow, nullptr},
    };
    for (const Case& c : cases) {
        DialogForm form(QStringLiteral("BookingEditor"), QStringLiteral("Buchung"));
        form.add(QStringLiteral("DocumentID"), QStringLiteral("Beleg"), c.kind, Variant());
        try {
            form.answer(QStringLiteral("DocumentID"), c.answer);
            ADD_FAILURE() << c.answer.toString().toStdString() << " gives " << value::CStr(form.value("DocumentID")).toStdString();
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.answer.toString().toStdString();
            if (c.description)
                EXPECT_EQ(e.description(), QString::fromUtf8(c.description));
            else
                EXPECT_TRUE(e.description().contains(QStringLiteral("(BookingEditor.DocumentID)")))
                    << e.description().toStdString();
        }
    }
    // The limits themselves are whole numbers in range.
    DialogForm form(QStringLiteral("BookingEditor"), QStringLiteral("Buchung"));
    form.add(QStringLiteral("DocumentID"), QStringLiteral("Beleg"), FieldKind::Integer, Variant());
    for (const auto& [answer, expected] : {std::pair<QVariant, int> {2147483647.0, 2147483647},
             {QStringLiteral("-2147483648"), -2147483647 - 1}, {QStringLiteral("1'000"), 1000}}) {
        form.answer(QStringLiteral("DocumentID"), answer);
        EXPECT_EQ(form.value(QStringLiteral("DocumentID")), Variant(expected));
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
