// Forms as plain data and their scripted face: answers in text and JSON, how answers become field
// values, the events of code and of the user, and a scripted answer entered as a user would.

#include "support/SampleSearchForm.h"
#include "support/ValueTesting.h"
#include "ui/DialogForm.h"
#include "ui/ScriptedFormUi.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"

#include <QDate>
#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testsupport::SampleSearchForm;
using ui::DialogForm;
using ui::FieldKind;
using ui::ScriptedAnswer;
using value::errorOf;
using value::Variant;

// A text answer is a list of Name=Value pairs separated by commas, with quotes keeping a comma
// inside a value; "Cancel" alone, even with spaces around it, cancels, and a name without "="
// raises InvalidProcedureCall.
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

    // A JSON answer gives its values either at the top level or under "values"; "cancel" is read
    // as the flag and is never kept as a value.
    auto json = [](const char* text) { return ScriptedAnswer::fromJson(QJsonDocument::fromJson(text).object()); };
    EXPECT_TRUE(json(R"({"cancel": true})").cancel);
    EXPECT_EQ(json(R"({"SortMode": 3})").values.value(QStringLiteral("SortMode")).toInt(), 3);
    EXPECT_EQ(json(R"({"values": {"SortMode": 4}})").values.value(QStringLiteral("SortMode")).toInt(), 4);
    EXPECT_FALSE(json(R"({"cancel": false, "BookMode": 1})").values.contains(QStringLiteral("cancel")));
}

TEST(DialogForm, AnswersBecomeValuesOfTheFieldsKind)
{
    // For example Boolean takes "Ja" and "nein", Date takes both "2025-03-31" and "31.03.2025",
    // Choice takes the value "2" or the text "verbucht" in any case, and "7" names no choice. An
    // empty answer gives Null for an optional Text and also for a Date that is not optional.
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
    // Each case gets a fresh form, so no earlier answer is left in the field; the two choices
    // matter only for the Choice cases.
    for (const Case& c : cases) {
        DialogForm form(QStringLiteral("Test"), QStringLiteral("Test"));
        ui::FormField& field = form.add(QStringLiteral("F"), QStringLiteral("Feld"), c.kind, Variant(), c.optional);
        field.choices = {{1, QStringLiteral("Unverbucht")}, {2, QStringLiteral("Verbucht")}};
        if (c.expected.isEmpty()) {
            // The answer names "f" while the field is "F", so these cases also show that field
            // names match without regard to case.
            EXPECT_EQ(errorOf([&] { form.answer(QStringLiteral("f"), c.answer); }), value::err::TypeMismatch)
                << c.answer.toString().toStdString();
        } else {
            form.answer(QStringLiteral("f"), c.answer);
            EXPECT_EQ(form.value(QStringLiteral("F")), c.expected) << c.answer.toString().toStdString();
        }
    }
}

// A list numbered "1".."12" over the values 0..11 (a period's number): a text answer is the entry
// shown with that text; a value is taken only where no entry shows it.
TEST(DialogForm, ANumberedListTakesTheEntryShownWithThatText)
{
    DialogForm form(QStringLiteral("Test"), QStringLiteral("Test"));
    // The values 0..11 are shown as "1".."12", so the text "6" could mean the value 6 or the entry
    // shown as "6"; the form takes the entry, value 5.
    ui::FormField& field
        = form.add(QStringLiteral("cbxCount"), QStringLiteral("Monat"), FieldKind::Choice, Variant::null(), true);
    for (int i = 0; i < 12; ++i)
        field.choices.append({Variant(i), QString::number(i + 1)});
    // The number 6 also gives 5, since an entry shows "6"; "0" is shown by no entry and so is
    // taken as the value 0; an empty text gives Null because the field is optional.
    const std::pair<QVariant, Variant> cases[] = {{QStringLiteral("6"), Variant(5)}, {QStringLiteral("1"), Variant(0)},
        {QStringLiteral("12"), Variant(11)}, {6, Variant(5)}, {QStringLiteral("0"), Variant(0)},
        {QString(), Variant::null()}};
    for (const auto& [answer, expected] : cases) {
        form.answer(QStringLiteral("cbxCount"), answer);
        EXPECT_EQ(form.value(QStringLiteral("cbxCount")), expected) << answer.toString().toStdString();
    }
    // "13" is neither shown nor a value, so it is refused.
    EXPECT_EQ(errorOf([&] { form.answer(QStringLiteral("cbxCount"), QStringLiteral("13")); }), value::err::TypeMismatch);

}

TEST(DialogForm, NumbersOutOfRangeOrWithAFractionAreRefusedNamingTheField)
{
    // Each case gives the expected error number and, where given, the exact description; otherwise
    // only the "(Form.Field)" tag is required. Fractions such as 600.9 and "600.5" are refused,
    // not rounded. Text "1e400" is a type mismatch, while an infinite double overflows. A long
    // answer is quoted by its first 40 characters and its length, written with the de-CH
    // apostrophe.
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
        // A long answer is quoted by its start and its length, not whole.
        {FieldKind::Date, QString(1024 * 1024, u'9'), value::err::TypeMismatch,
            "Die Antwort für Beleg (BookingEditor.DocumentID) ist kein Datum: '9999999999999999999999999999999999999999…' "
            "(1'048'576 Zeichen)"},
        {FieldKind::Integer, QString(41, u'9'), value::err::Overflow,
            "Überlauf im Feld Beleg (BookingEditor.DocumentID): '9999999999999999999999999999999999999999…' (41 "
            "Zeichen) liegt ausserhalb des erlaubten Bereichs. Geben Sie eine kleinere Zahl ein."},
    };
    for (const Case& c : cases) {
        DialogForm form(QStringLiteral("BookingEditor"), QStringLiteral("Buchung"));
        form.add(QStringLiteral("DocumentID"), QStringLiteral("Beleg"), c.kind, Variant());
        try {
            form.answer(QStringLiteral("DocumentID"), c.answer);
            // An answer that is accepted fails the test, printing the value it became.
            ADD_FAILURE() << c.answer.toString().toStdString() << " gives "
                          << value::CStr(form.value("DocumentID")).toStdString();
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
    // The Long limits are accepted: 2147483647 given as a double and -2147483648 given as text.
    // The expected minimum is written as -2147483647 - 1 so that it stays an int. "1'000" shows
    // that the apostrophe group separator is read.
    for (const auto& [answer, expected] : {std::pair<QVariant, int> {2147483647.0, 2147483647},
             {QStringLiteral("-2147483648"), -2147483647 - 1}, {QStringLiteral("1'000"), 1000}}) {
        form.answer(QStringLiteral("DocumentID"), answer);
        EXPECT_EQ(form.value(QStringLiteral("DocumentID")), Variant(expected));
    }
    // A field whose owner tells its range takes a whole number beyond a Long's; still not a fraction
    // nor one beyond what a Double holds exactly.

    form.field(QStringLiteral("DocumentID")).wholeBeyondLong = true;
    // With wholeBeyondLong set, the text "2147483648" becomes the Double 2147483648.0, -1e15 is
    // kept as given, and a small number such as 12 stays a Long.
    for (const auto& [answer, expected] :
        {std::pair<QVariant, Variant> {QStringLiteral("2147483648"), Variant(2147483648.0)}, {-1e15, Variant(-1e15)},
            {12, Variant(12)}}) {
        form.answer(QStringLiteral("DocumentID"), answer);
        EXPECT_EQ(form.value(QStringLiteral("DocumentID")), expected) << answer.toString().toStdString();
    }
    // Even so, 2147483648.5 is refused as a fraction, and 1e20 overflows because it is beyond what
    // the field takes.
    EXPECT_EQ(errorOf([&] { form.answer(QStringLiteral("DocumentID"), 2147483648.5); }), value::err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { form.answer(QStringLiteral("DocumentID"), 1e20); }), value::err::Overflow);
}

TEST(DialogForm, AnOwnersConversionOfAFieldNamesTheFieldWhenItFails)
{
    DialogForm form(QStringLiteral("PropertySettings"), QStringLiteral("Einstellungen"));
    form.add(QStringLiteral("Tolerance"), QStringLiteral("Toleranz"), FieldKind::Number, Variant(1e6));
    form.add(QStringLiteral("Text"), QStringLiteral("Text"), FieldKind::Text, Variant(QStringLiteral("zehn")));
    form.add(QStringLiteral("DueDate"), QStringLiteral("Fällig per"), FieldKind::Date, Variant::null());
    // Runs the owner's conversion through form.converted and returns the error's number and
    // description, or 0 and an empty text when it succeeds.
    const auto failure = [&](const char* name, auto convert) -> std::pair<int, QString> {
        try {
            form.converted(QString::fromLatin1(name), convert);
        } catch (const value::Error& e) {
            return {e.number(), e.description()};
        }
        return {0, QString()};
    };
    const auto toInteger = [](const Variant& v) { return value::CInt(v); };
    const auto toDate = [](const Variant& v) { return value::CDate(v); };
    // The conversion's error keeps its number, but its description names the field's caption,
    // Form.Field and the value, with a hint of what to enter.
    EXPECT_EQ(failure("Tolerance", toInteger),
        std::make_pair(value::err::Overflow,
            QStringLiteral("Überlauf im Feld Toleranz (PropertySettings.Tolerance): '1000000' liegt ausserhalb des "
                           "erlaubten Bereichs. Geben Sie eine kleinere Zahl ein.")));
    EXPECT_EQ(failure("Text", toInteger),
        std::make_pair(value::err::TypeMismatch,
            QStringLiteral("Typen unverträglich im Feld Text (PropertySettings.Text): 'zehn' passt hier nicht. Geben "
                           "Sie einen anderen Wert ein.")));
    // A Null date gives InvalidUseOfNull with a text saying that the field is empty.
    EXPECT_EQ(failure("DueDate", toDate),
        std::make_pair(value::err::InvalidUseOfNull,
            QStringLiteral("Das Feld Fällig per (PropertySettings.DueDate) ist leer. Geben Sie einen Wert ein.")));
    form.setValue(QStringLiteral("Tolerance"), Variant(5.0));
    // With a value that fits, converted returns the converted result itself.
    EXPECT_EQ(form.converted(QStringLiteral("Tolerance"), toInteger), 5);
}

TEST(DialogForm, CodeFiresChangeOnlyOnANewValueAndTicksWithoutItemEvents)
{
    SampleSearchForm sample;
    DialogForm& form = sample.form();
    // Setting false, the value already held, fires no onChange; the two sets to true that follow
    // fire it once.
    form.setValue(QStringLiteral("chkCondAND"), false);
    EXPECT_EQ(sample.condChanges, 0);
    form.setValue(QStringLiteral("chkCondAND"), true);
    form.setValue(QStringLiteral("chkCondAND"), true);
    EXPECT_EQ(sample.condChanges, 1);
    // The handler ran, so chkCondAND true has disabled optMark.
    EXPECT_FALSE(form.field(QStringLiteral("optMark")).enabled);

    // setTicked and the btnAll click change ticks without item events; only tick, the user's
    // action, fires onItemCheck.
    form.setTicked(QStringLiteral("lstJournals"), QStringLiteral("Key7"), true);
    form.click(QStringLiteral("btnAll"));
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key3", "Key7"}));
    EXPECT_TRUE(sample.itemEvents.isEmpty());
    // Both ticks together record a single event, for Key7.
    form.tick(QStringLiteral("lstJournals"), QStringLiteral("key7"), false);
    form.tick(QStringLiteral("lstJournals"), QStringLiteral("Key7"), false);
    EXPECT_EQ(sample.itemEvents, QStringList({"Key7"}));

    // A list's answer: the keys to tick (the others cleared) or an object of ticks (the others stay).
    sample.itemEvents.clear();
    // A list of keys ticks those keys, clears all others and fires an item event for each item
    // whose tick changed: Key0 and Key3 cleared, Key7 ticked.
    form.answer(QStringLiteral("lstJournals"), QVariantList {QStringLiteral("Key7")});
    EXPECT_EQ(sample.journals(), QStringList({"Key7"}));
    EXPECT_EQ(sample.itemEvents, QStringList({"Key0", "Key3", "Key7"}));
    // A text of keys separated by commas works like a list of keys.
    form.answer(QStringLiteral("lstJournals"), QStringLiteral("Key0, Key3"));
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key3"}));
    // An object sets only the ticks it names, and the other items keep theirs.
    form.answer(QStringLiteral("lstJournals"), QVariantMap {{QStringLiteral("Key7"), true}});
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key3", "Key7"}));
    // An unknown key refuses the whole answer, and the next check shows that no tick changed.
    EXPECT_EQ(errorOf([&] { form.answer(QStringLiteral("lstJournals"), QStringLiteral("Key0, Key9")); }),
        value::err::InvalidProcedureCall);
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key3", "Key7"}));
    // values() gives a list as a map from key to tick; a button has no value.
    EXPECT_EQ(form.values().value(QStringLiteral("lstJournals")).toMap().value(QStringLiteral("Key7")), QVariant(true));
    EXPECT_FALSE(form.values().contains(QStringLiteral("btnAll")));
}

TEST(ScriptedFormUi, EntersAnAnswerFieldByFieldAndARefusedEntryTakesTheNextAnswer)
{
    // The scoped scripted message box and form UI stand in for the real ones for this test and
    // record what is shown.
    ui::ScopedScriptedMessageBox boxes;
    ui::ScopedScriptedFormUi forms;
    SampleSearchForm sample;
    // Two answers are queued for this form kind: the first has a txtStart its check refuses, the
    // second completes the form.
    forms.enqueue(QString::fromLatin1(SampleSearchForm::Kind),
        ScriptedAnswer::fromJson(QJsonDocument::fromJson(
            R"({"lstJournals": ["Key7"], "txtStart": "abc", "chkCondAND": true, "txtSearch": "Miete"})")
                                     .object()));
    forms.enqueue(QString::fromLatin1(SampleSearchForm::Kind),
        ScriptedAnswer::fromText(QStringLiteral("txtStart=5, lstJournals=\"Key0,Key7\"")));

    // runForm takes queued answers until one is accepted, and it logs one call per answer.
    ASSERT_TRUE(ui::formUi().runForm(sample.form()));
    // In the form's order: the text, the check box (its handler locks the options), then the
    // position, whose check keeps the focus; the list waits for the next answer.
    ASSERT_EQ(forms.calls().size(), 2);
    // The first call logs its caption, the values shown, the refused field and the values after
    // entry. txtStart is reset to "1" by its check, and the list was not reached, so Key7 is still
    // unticked.
    const ui::ScriptedCall& refused = forms.calls()[0];
    EXPECT_EQ(refused.caption, QStringLiteral("Suchen im Text nach ..."));
    EXPECT_EQ(refused.shown.value(QStringLiteral("txtStart")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(refused.refused, QStringLiteral("txtStart"));
    EXPECT_EQ(refused.answered.value(QStringLiteral("txtStart")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(refused.answered.value(QStringLiteral("lstJournals")).toMap().value(QStringLiteral("Key7")), false);
    // The number check's message box is the only box shown.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.title, QStringLiteral("Zahl"));
    EXPECT_EQ(forms.calls()[1].shown.value(QStringLiteral("txtSearch")), QVariant(QStringLiteral("Miete")));
    EXPECT_TRUE(forms.calls()[1].refused.isEmpty());
    EXPECT_EQ(sample.searchText(), QStringLiteral("Miete"));
    EXPECT_EQ(sample.form().value(QStringLiteral("txtStart")), Variant("5"));
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key7"}));
    // The second answer changes the ticks from Key0 and Key3 to Key0 and Key7: an event for Key3
    // cleared and one for Key7 ticked, none for Key0, which did not change.
    EXPECT_EQ(sample.itemEvents, QStringList({"Key3", "Key7"}));
    // chkCondAND was set once, by the first answer.
    EXPECT_EQ(sample.condChanges, 1);

    // A locked field takes no entry; an accepting button confirms at once; no answer cancels.
    forms.answer(QString::fromLatin1(SampleSearchForm::Kind), {{QStringLiteral("optMark"), 1}});
    // optMark is disabled because chkCondAND is true, so an answer to it is refused.
    EXPECT_EQ(errorOf([&] { ui::formUi().runForm(sample.form()); }), value::err::InvalidProcedureCall);
    // btnLastYear is added as an accepting button, so its click runs its handler, which sets
    // dtFrom, and confirms the form.
    forms.answer(QString::fromLatin1(SampleSearchForm::Kind), {{QStringLiteral("btnLastYear"), true}});
    EXPECT_TRUE(ui::formUi().runForm(sample.form()));
    EXPECT_EQ(sample.form().value(QStringLiteral("dtFrom")), Variant(value::Date::fromYmd(2025, 1, 1)));
    // After the cancel, runForm returns false. A second run has no answer queued, so it also
    // returns false and is logged as canceled and not scripted.
    forms.cancel(QString::fromLatin1(SampleSearchForm::Kind));
    EXPECT_FALSE(ui::formUi().runForm(sample.form()));
    EXPECT_FALSE(ui::formUi().runForm(sample.form()));
    EXPECT_TRUE(forms.calls().constLast().canceled);
    EXPECT_FALSE(forms.calls().constLast().scripted);
    EXPECT_EQ(forms.pending(), 0);
}

// The entry order of an answer: the form's order, except that a field comes after those it declares
// it needs first for that answer (here: the start's fields after the end's when the start counts
// back, whether the answer gives the option's value or its text); a cycle keeps the form's order.
TEST(DialogForm, AnAnswerIsEnteredInTheFormsOrderUnlessAFieldNeedsAnotherFirst)
{
    DialogForm form(QStringLiteral("frmOrder"), QStringLiteral("Reihenfolge"));
    ui::FormField& mode
        = form.add(QStringLiteral("optFromMode"), QStringLiteral("von"), FieldKind::Choice, Variant::null(), true);
    mode.choices = {{Variant(0), QStringLiteral("(leer)")}, {Variant(2), QStringLiteral("Anzahl")}};
    form.add(QStringLiteral("txtFromCount"), QStringLiteral("Anzahl"), FieldKind::Text, QString());
    form.add(QStringLiteral("optToMode"), QStringLiteral("bis"), FieldKind::Text, QString());
    form.add(QStringLiteral("dtpTo"), QStringLiteral("Datum"), FieldKind::Text, QString());
    // The count fields ask for optToMode and dtpTo to be entered first, but only when the answer
    // sets optFromMode to 2, given either as its value or as its text "Anzahl".
    const auto counted = [&form](const QVariantMap& answer) {
        return form.answers(answer, QStringLiteral("optFromMode"), Variant(2))
            ? QStringList({"optToMode", "dtpTo"})
            : QStringList();
    };
    form.field(QStringLiteral("optFromMode")).enteredAfter = counted;
    form.field(QStringLiteral("txtFromCount")).enteredAfter = counted;

    struct Case {
        QVariantMap answer;
        QStringList order;
    };
    // "(leer)" is value 0, so the form's order is kept; "Anzahl" moves optToMode and dtpTo to the
    // front. Names are matched without regard to case and returned as the form spells them, and
    // only the fields the answer gives are listed. "keine" matches no choice and keeps the form's
    // order.
    const QList<Case> cases {
        {{{"dtpTo", "x"}, {"txtFromCount", "3"}, {"optFromMode", "(leer)"}, {"optToMode", "Datum"}},
            {"optFromMode", "txtFromCount", "optToMode", "dtpTo"}},
        {{{"dtpTo", "x"}, {"txtFromCount", "3"}, {"optFromMode", "Anzahl"}, {"optToMode", "Datum"}},
            {"optToMode", "dtpTo", "optFromMode", "txtFromCount"}},
        {{{"DTPTO", "x"}, {"optfrommode", 2}, {"txtFromCount", "3"}}, {"dtpTo", "optFromMode", "txtFromCount"}},
        {{{"optFromMode", "2"}, {"txtFromCount", "3"}}, {"optFromMode", "txtFromCount"}},
        {{{"optFromMode", "keine"}, {"dtpTo", "x"}}, {"optFromMode", "dtpTo"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form.entryOrder(c.answer), c.order) << QStringList(c.answer.keys()).join(u',').toStdString();

    // dtpTo now needs txtFromCount, while txtFromCount needs dtpTo when counting; this cycle keeps
    // the form's order.
    form.field(QStringLiteral("dtpTo")).enteredAfter = [](const QVariantMap&) { return QStringList({"txtFromCount"}); };
    EXPECT_EQ(form.entryOrder({{"optFromMode", "Anzahl"}, {"txtFromCount", "3"}, {"dtpTo", "x"}}),
        QStringList({"optFromMode", "txtFromCount", "dtpTo"}));
}

} // namespace

// A form with two tabs, an option group with a disabled option, a three-state box and a search
// field whose rows follow its text, answered by a script.
TEST(ScriptedFormUi, TabsOptionsAndASearchFieldTakeTheirAnswers)
{
    ui::ScopedScriptedFormUi forms;
    DialogForm form(QStringLiteral("frmTabs"), QStringLiteral("Reiter"));
    // An optional choice with option buttons and an optional Boolean, which makes a three-state
    // box, both on the page "Datum".
    ui::FormField& mode
        = form.add(QStringLiteral("optMode"), QStringLiteral("Modus"), FieldKind::Choice, Variant::null(), true);
    mode.optionButtons = true;
    mode.choices = {{Variant(0), QStringLiteral("(leer)")}, {Variant(1), QStringLiteral("Anzahl")}};
    mode.page = QStringLiteral("Datum");
    form.add(QStringLiteral("cbArchive"), QStringLiteral("Archiviert"), FieldKind::Boolean, false, true).page
        = QStringLiteral("Datum");
    ui::FormField& search = form.add(QStringLiteral("txtAcc"), QStringLiteral("Konto"), FieldKind::Search, QString());
    search.page = QStringLiteral("Konto");
    QStringList taken;
    QList<std::pair<int, int>> keys;
    // Each change of the search text rebuilds the rows as "<text> 1" and "<text> 2".
    search.onChange = [&] {
        const QString text = value::CStr(form.value(QStringLiteral("txtAcc")));
        form.setRows(QStringLiteral("txtAcc"),
            {{QString(), text + QStringLiteral(" 1"), false}, {QString(), text + QStringLiteral(" 2"), false}}, 0,
            true);
    };
    search.onKey = [&](int code, int shift) {
        keys.append({code, shift});
        return false;
    };
    // The check records the text of the row that is current when the field is left.
    search.validate = [&](bool&) {
        taken << form.field(QStringLiteral("txtAcc")).items[form.field(QStringLiteral("txtAcc")).current].text;
    };
    form.setChoiceEnabled(QStringLiteral("optMode"), 1, false);
    // The pages are listed in the order the fields first name them.
    EXPECT_EQ(form.pages(), QStringList({"Datum", "Konto"}));

    // Only the tabs shown take entries and are logged.
    form.setTabs({QStringLiteral("Konto")});
    // With only "Konto" shown, optMode on "Datum" is left out of the values, and an answer to
    // cbArchive on that page is refused.
    EXPECT_FALSE(form.values().contains(QStringLiteral("optMode")));
    forms.answer(QStringLiteral("frmTabs"), {{QStringLiteral("cbArchive"), true}});
    EXPECT_EQ(errorOf([&] { ui::formUi().runForm(form); }), value::err::InvalidProcedureCall);

    form.setTabs({QStringLiteral("Datum"), QStringLiteral("Konto")});
    forms.answer(QStringLiteral("frmTabs"), {{QStringLiteral("optMode"), QStringLiteral("Anzahl")}});
    // Option 1 was disabled by setChoiceEnabled, so its text "Anzahl" is refused.
    EXPECT_EQ(errorOf([&] { ui::formUi().runForm(form); }), value::err::InvalidProcedureCall); // disabled option
    // An empty QVariant gives Null for the optional Boolean. The search answer types "bank", makes
    // "bank 2" current and presses two keys, logged as (72, 2) for Ctrl+H and (27, 0) for Esc.
    forms.answer(QStringLiteral("frmTabs"),
        {{QStringLiteral("cbArchive"), QVariant()},
            {QStringLiteral("txtAcc"),
                QVariantMap {{QStringLiteral("text"), QStringLiteral("bank")},
                    {QStringLiteral("row"), QStringLiteral("bank 2")},
                    {QStringLiteral("keys"), QVariantList {QStringLiteral("Ctrl+H"), QStringLiteral("Esc")}}}}});
    ASSERT_TRUE(ui::formUi().runForm(form));
    EXPECT_TRUE(form.value(QStringLiteral("cbArchive")).isNull());
    EXPECT_EQ(taken, QStringList({"bank 2"}));
    EXPECT_EQ(keys, (QList<std::pair<int, int>> {{72, 2}, {27, 0}}));

    // A plain text answer types it; the first row stays current. A row the list lacks is refused.
    forms.answer(QStringLiteral("frmTabs"), {{QStringLiteral("txtAcc"), QStringLiteral("post")}});
    // A plain text answer types "post", which rebuilds the rows, and leaves the first row, "post
    // 1", current.
    ASSERT_TRUE(ui::formUi().runForm(form));
    EXPECT_EQ(taken.last(), QStringLiteral("post 1"));
    forms.answer(QStringLiteral("frmTabs"),
        {{QStringLiteral("txtAcc"), QVariantMap {{QStringLiteral("row"), QStringLiteral("kein")}}}});
    // "kein" is not among the rows, so the answer is refused.
    EXPECT_EQ(errorOf([&] { ui::formUi().runForm(form); }), value::err::InvalidProcedureCall);
}
