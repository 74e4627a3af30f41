// The Qt face of a declared form, offscreen: the widgets built from the fields, what the user does
// entered into the form with its events, code's changes shown without events, OK, Cancel, and a
// field that refuses its entry keeping the focus.

#include "support/SampleSearchForm.h"
#include "ui/DateLineEdit.h"
#include "ui/DialogForm.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormUi.h"
#include "ui/QtFormWidget.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Error.h"
#include "value/Today.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using testsupport::SampleSearchForm;
using value::Variant;

// Finds the widget built for the named field and casts it to W; a missing field or a widget of
// another type gives null, which is why the tests assert the results before using them.
template <typename W> W* editorOf(const ui::QtFormDialog& dialog, const char* name)
{
    return qobject_cast<W*>(dialog.fields()->editor(QString::fromLatin1(name)));
}

// Here optType becomes a group box of three radio buttons, optMark a combo box, lstJournals a list
// with check boxes and dtFrom a date box showing dd.MM.yyyy.
TEST(QtFormDialog, BuildsTheFieldsAndEntersWhatTheUserDoes)
{
    ui::ScopedScriptedMessageBox boxes;
    SampleSearchForm sample;
    ui::QtFormDialog dialog(sample.form());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Suchen im Text nach ..."));
    auto* search = editorOf<QLineEdit>(dialog, "txtSearch");
    auto* type = editorOf<QGroupBox>(dialog, "optType");
    auto* cond = editorOf<QCheckBox>(dialog, "chkCondAND");
    auto* mark = editorOf<QComboBox>(dialog, "optMark");
    auto* journals = editorOf<QListWidget>(dialog, "lstJournals");
    auto* from = editorOf<ui::DateLineEdit>(dialog, "dtFrom");
    ASSERT_TRUE(search && type && cond && mark && journals && from);
    const QList<QRadioButton*> options = type->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 3);
    EXPECT_TRUE(options[0]->isChecked());
    EXPECT_EQ(options[2]->text(), QStringLiteral("Endet mit"));
    EXPECT_EQ(cond->text(), QStringLiteral("[UND]"));
    EXPECT_EQ(mark->currentText(), QStringLiteral("Setzen"));
    ASSERT_EQ(journals->count(), 3);
    EXPECT_EQ(journals->item(1)->text(), QStringLiteral("Kasse"));
    EXPECT_EQ(journals->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(journals->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(from->text(), QStringLiteral("01.01.2026"));

    // These go through the widgets' own signals, so the form takes each as the user's entry and
    // runs its handlers at once, before any OK.
    QTest::keyClicks(search, QStringLiteral("Miete"));
    options[2]->click();
    cond->click();
    journals->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(sample.searchText(), QStringLiteral("Miete"));
    // An option's value is the index of its checked button: the third, Endet mit, gives 2.
    EXPECT_EQ(sample.form().value(QStringLiteral("optType")), Variant(2));
    // The single click on the check box reached its change handler exactly once.
    EXPECT_EQ(sample.condChanges, 1);
    EXPECT_FALSE(mark->isEnabled()); // the check box's handler locked the options
    // Only the user's checking of the third journal was reported, by the item's key rather than
    // its text or row.
    EXPECT_EQ(sample.itemEvents, QStringList({"Key7"}));

    // Code's changes show in the widgets and fire no item events.
    journals->item(0)->setCheckState(Qt::Unchecked);
    editorOf<QPushButton>(dialog, "btnAll")->click();
    EXPECT_EQ(journals->item(0)->checkState(), Qt::Checked);
    // Key0 comes from unchecking the widget item directly; btnAll checking it again from code
    // added no event.
    EXPECT_EQ(sample.itemEvents, QStringList({"Key7", "Key0"}));
    // A value set on the form reaches the line edit at once.
    sample.form().setValue(QStringLiteral("txtSearch"), QStringLiteral("Lager"));
    EXPECT_EQ(search->text(), QStringLiteral("Lager"));
    // Setting the items rebuilds the list from the new entries, four rows with their own checked
    // states, and again fires no item event.
    sample.form().setItems(QStringLiteral("lstJournals"),
        {{QStringLiteral("Key0"), QStringLiteral("Finanzbuchhaltung"), true},
            {QStringLiteral("Key3"), QStringLiteral("Kasse"), true},
            {QStringLiteral("Key7"), QStringLiteral("Bank"), true},
            {QStringLiteral("Key9"), QStringLiteral("Post"), false}});
    ASSERT_EQ(journals->count(), 4);
    EXPECT_EQ(journals->item(3)->text(), QStringLiteral("Post"));
    EXPECT_EQ(sample.itemEvents, QStringList({"Key7", "Key0"}));

    // OK enters the widgets' state into the form; journals() then gives the keys of the checked
    // rows, leaving out the unchecked Key9.
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key3", "Key7"}));
    // No check failed, so no message box was asked for.
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Cancel closes without checks; a confirming button closes as OK does.
    SampleSearchForm other;
    // zwei is no number, but Cancel ends the dialog without running the field checks, so no box is
    // shown.
    ui::QtFormDialog canceled(other.form());
    editorOf<QLineEdit>(canceled, "txtStart")->setText(QStringLiteral("zwei"));
    canceled.cancelButton()->click();
    EXPECT_EQ(canceled.result(), QDialog::Rejected);
    // A second dialog on the same form: a click on btnLastYear both sets dtFrom, shown as
    // 01.01.2025 below, and accepts the dialog.
    ui::QtFormDialog quick(other.form());
    editorOf<QPushButton>(quick, "btnLastYear")->click();
    EXPECT_EQ(quick.result(), QDialog::Accepted);
    EXPECT_EQ(editorOf<ui::DateLineEdit>(quick, "dtFrom")->text(), QStringLiteral("01.01.2025"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST(QtFormDialog, AFieldThatRefusesItsEntryKeepsTheFocusAndTheWindowOpen)
{
    ui::ScopedScriptedMessageBox boxes;
    SampleSearchForm sample;
    ui::QtFormDialog dialog(sample.form());
    // The window must be shown and active, or no widget in it can hold the focus this test checks.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* start = editorOf<QLineEdit>(dialog, "txtStart");
    // Focus moves through the event loop, so the check polls for up to 2000 ms instead of reading
    // hasFocus once.
    const auto focused = [start] { return QTest::qWaitFor([start] { return start->hasFocus(); }, 2000); };
    start->setFocus();
    ASSERT_TRUE(focused());

    // Selecting first makes the typed x replace the field's text.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("x"));
    // OK runs the field checks; txtStart cannot read x as a number.
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // Together with the still visible window, a result of 0 shows that OK did not end the dialog.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(start->hasFocus());
    EXPECT_EQ(start->text(), QStringLiteral("1")); // the check put its fall-back in
    // One failed check shows one box, whose text joins its two sentences with CR LF.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(
        boxes.shown()[0].request.text, QStringLiteral("Kann die Zahl nicht erkennen!\r\nBitte nochmals eingeben!"));

    // Leaving the field with Tab runs the check too; the focus comes back.
    QTest::keyClicks(start, QStringLiteral("y"));
    // The y typed onto the fall-back 1 makes the text unreadable again; Tab moving the focus out
    // runs the same check and shows a second box.
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_TRUE(focused());
    EXPECT_EQ(boxes.shown().size(), 2);

    // A readable number replaces the text, so OK now passes.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("7"));
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // txtStart keeps the typed text: its value is the string 7, not the number.
    EXPECT_EQ(sample.form().value(QStringLiteral("txtStart")), Variant("7"));
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST(QtFormUi, ShowsTheFormModallyReportsHandlerErrorsAndHostsTheFormsOwnWidget)
{
    ui::QtFormUi qt;
    SampleSearchForm sample;
    // runForm blocks in the dialog's own loop, so the click is queued with a zero timer that fires
    // inside that loop and presses OK or Cancel on the active modal dialog; a failed ASSERT there
    // only leaves the lambda.
    const auto press = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<ui::QtFormDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            (ok ? dialog->okButton() : dialog->cancelButton())->click();
        });
    };
    press(true);
    // OK makes runForm return true, Cancel false.
    EXPECT_TRUE(qt.runForm(sample.form()));
    press(false);
    EXPECT_FALSE(qt.runForm(sample.form()));

    // A handler's error does not cross the event loop: it is shown, and the button does not confirm.
    ui::ScopedScriptedMessageBox boxes;
    // btnGo is added with true as its last argument, like a confirming button, but its handler
    // throws before anything can confirm.
    ui::DialogForm failing(QStringLiteral("frmFailing"), QStringLiteral("Fehler"));
    failing.addButton(
        QStringLiteral("btnGo"), QStringLiteral("Los"),
        [] { throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Geht nicht.")); }, true);
    ui::QtFormDialog window(failing);
    qobject_cast<QPushButton*>(window.fields()->editor(QStringLiteral("btnGo")))->click();
    // The throw was caught inside the click: the dialog is not ended and the test goes on.
    EXPECT_EQ(window.result(), 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    // The box shows the error's own text with the critical icon.
    EXPECT_EQ(boxes.shown()[0].request.text, QStringLiteral("Geht nicht."));
    EXPECT_EQ(boxes.shown()[0].request.icon(), ui::style::Critical);

    // Given a widget factory, the dialog hosts the factory's widget, made under the dialog, in
    // place of built fields, so fields() is null.
    ui::DialogForm own(QStringLiteral("frmOwn"), QStringLiteral("Eigenes Fenster"));
    own.setWidgetFactory([](ui::DialogForm&, QWidget* parent) { return new QLabel(QStringLiteral("Hand"), parent); });
    ui::QtFormDialog dialog(own);
    EXPECT_EQ(dialog.fields(), nullptr);
    ASSERT_TRUE(dialog.findChild<QLabel*>());
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Hand"));
}

} // namespace

TEST(QtFormWidget, ADateIsTypedAsTextAndTabLeavesTheField)
{
    // Today is fixed for this test, so a date typed without a year takes 2026, as the 30.6 case
    // shows.
    const value::Today::Scope today(QDate(2026, 12, 14));
    ui::DialogForm form(QStringLiteral("VatDialog"), QStringLiteral("MWST"));
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), ui::FieldKind::Date, value::Date::fromYmd(2026, 1, 1));
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), ui::FieldKind::Date, value::Date::fromYmd(2026, 12, 31));
    ui::QtFormWidget widget(form);
    widget.QWidget::show();
    QApplication::setActiveWindow(&widget);
    auto* from = qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("DateFrom")));
    auto* to = qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("DateTo")));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->text(), QStringLiteral("01.01.2026"));

    struct Case {
        const char* typed;
        QDate date;
    };
    // A full date, one with a two-digit year (25 gives 2025) and one without a year.
    for (const Case& c : {Case {"31.03.2026", QDate(2026, 3, 31)}, Case {"1.2.25", QDate(2025, 2, 1)},
             Case {"30.6", QDate(2026, 6, 30)}}) {
        from->setFocus();
        from->selectAll();
        // Focus and select first, so each typed date replaces the one before.
        QTest::keyClicks(from, QString::fromLatin1(c.typed));
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_TRUE(to->hasFocus()) << c.typed;  // Tab left the field as a whole
        // Once Tab has moved on, the form holds the parsed date.
        EXPECT_EQ(form.value(QStringLiteral("DateFrom")), value::Variant(value::Date::fromQDate(c.date))) << c.typed;
        // The field then shows the date in full, 1.2.25 as 01.02.2025.
        EXPECT_EQ(from->text(), c.date.toString(QStringLiteral("dd.MM.yyyy")));
    }
    // DateTo took the focus each time but, never typed into, keeps its value.
    EXPECT_EQ(form.value(QStringLiteral("DateTo")), value::Variant(value::Date::fromYmd(2026, 12, 31)));
}

TEST(QtFormWidget, AWrongEntryIsToldInTheDialogsWords)
{
    ui::DialogForm form(QStringLiteral("AccountChooser"), QStringLiteral("Konten"));
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), ui::FieldKind::Date, value::Date::fromYmd(2026, 1, 1));
    form.add(QStringLiteral("Amount"), QStringLiteral("Betrag"), ui::FieldKind::Amount, value::Currency(5));
    ui::QtFormWidget widget(form);
    auto* from = qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("DateFrom")));
    auto* amount = qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("Amount")));
    struct Case {
        QLineEdit* editor;
        const char* typed;
        const char* said;
    };
    // 31.2 has day and month, but February has no 31st; morgen and zwölf cannot be read at all.
    for (const Case& c : {Case {from, "31.2", "Von: '31.2' ist kein gültiges Datum"},
             Case {from, "morgen", "Von: 'morgen' ist kein gültiges Datum"},
             Case {amount, "zwölf", "Betrag: 'zwölf' ist kein gültiger Betrag"}}) {
        // Each case puts the old text back, so only one field is wrong when apply runs.
        const QString before = c.editor->text();
        c.editor->setText(QString::fromUtf8(c.typed));
        // apply returns the field's label, the text as typed and the reason, in the dialog's
        // words.
        EXPECT_EQ(widget.apply(), QString::fromUtf8(c.said));
        c.editor->setText(before);
    }
    // The failed applies left the stored date as it was.
    EXPECT_EQ(form.value(QStringLiteral("DateFrom")), Variant(value::Date::fromYmd(2026, 1, 1)));
    // With all texts restored every field reads, and apply returns an empty string.
    EXPECT_EQ(widget.apply(), QString());
}

TEST(QtFormWidget, APrefilledFieldSelectsItsTextOnEntrySoThatTypingReplacesIt)
{
    ui::DialogForm form(QStringLiteral("AccountChooser"), QStringLiteral("Konten"));
    form.add(QStringLiteral("Accounts"), QStringLiteral("Konten"), ui::FieldKind::Text, Variant("1000"));
    form.add(QStringLiteral("Count"), QStringLiteral("Anzahl"), ui::FieldKind::Integer, Variant(12));
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), ui::FieldKind::Date, value::Date::fromYmd(2026, 12, 31));
    ui::QtFormWidget widget(form);
    widget.QWidget::show();
    QApplication::setActiveWindow(&widget);
    auto* accounts = qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("Accounts")));
    // As a dialog gives its first field the focus.
    accounts->setFocus(Qt::OtherFocusReason);
    // Focus set by code, as a dialog sets it, selected 1000, so the typed text replaced it instead
    // of being added to it.
    QTest::keyClicks(accounts, QStringLiteral("1010"));
    EXPECT_EQ(accounts->text(), QStringLiteral("1010"));
    // The form takes the text as it is typed; no Tab or OK is needed.
    EXPECT_EQ(form.value(QStringLiteral("Accounts")), Variant("1010"));
    // Tab into the next fields.
    QTest::keyClick(accounts, Qt::Key_Tab);
    QWidget* count = widget.editor(QStringLiteral("Count"));
    ASSERT_TRUE(count->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // 7 replaced the 12, so tabbing into the field had selected its text too.
    EXPECT_EQ(form.value(QStringLiteral("Count")), Variant(7));
    auto* to = qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("DateTo")));
    ASSERT_TRUE(to->hasFocus());
    // Tabbing into the date box likewise selects the whole date.
    EXPECT_EQ(to->selectedText(), QStringLiteral("31.12.2026"));
    // A click places the cursor, as in any field.
    accounts->clearFocus();
    // Focus is cleared first, so this click brings it back; a click at the left edge leaves
    // nothing selected.
    QTest::mouseClick(accounts, Qt::LeftButton, {}, QPoint(2, accounts->height() / 2));
    EXPECT_TRUE(accounts->selectedText().isEmpty());
}

// A field reached with Alt and the letter of its label takes the typed text in place of the old.
TEST(QtFormWidget, AFieldReachedWithItsMnemonicSelectsItsText)
{
    // Each label's ampersand marks the next letter as the field's mnemonic: K for Konto, A for
    // Anzahl, B for Bis.
    ui::DialogForm form(QStringLiteral("Margins"), QStringLiteral("Ränder"));
    form.add(QStringLiteral("Account"), QStringLiteral("&Konto"), ui::FieldKind::Text, Variant("1000"));
    form.add(QStringLiteral("Count"), QStringLiteral("&Anzahl"), ui::FieldKind::Integer, Variant(12));
    form.add(QStringLiteral("DateTo"), QStringLiteral("&Bis"), ui::FieldKind::Date, value::Date::fromYmd(2026, 12, 31));
    ui::QtFormWidget widget(form);
    widget.QWidget::show();
    QApplication::setActiveWindow(&widget);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    // The first focus comes with the mouse reason, as a click's would, so only the mnemonic jumps
    // below do the selecting.
    widget.editor(QStringLiteral("Account"))->setFocus(Qt::MouseFocusReason);
    // Count is reached twice: 30 replacing the 7 shows the text is selected on every visit, not
    // only the first.
    const struct {
        Qt::Key letter;
        const char* field;
        const char* typed;
        Variant expected;
    } cases[] = {{Qt::Key_A, "Count", "7", Variant(7)}, {Qt::Key_K, "Account", "1020", Variant("1020")},
        {Qt::Key_B, "DateTo", "5.1.2027", Variant(value::Date::fromYmd(2027, 1, 5))},
        {Qt::Key_A, "Count", "30", Variant(30)}};
    for (const auto& c : cases) {
        // Alt with the letter goes to whatever has the focus, since each Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), c.letter, Qt::AltModifier);
        QWidget* editor = widget.editor(QString::fromLatin1(c.field));
        ASSERT_TRUE(editor->hasFocus()) << c.field;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form.value(QString::fromLatin1(c.field)), c.expected) << c.field;
    }
}

// Squeezed to its least width, a date box still shows the widest date whole beside its calendar
// button; a row of sign buttons ("<", "X", ">") is as narrow as their captions.
TEST(QtFormDialog, DateBoxesAndSignButtonsKeepTheirRoom)
{
    ui::DateLineEdit date;
    // Sized to its minimum size hint, the least it asks a layout for.
    date.resize(date.minimumSizeHint());
    date.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&date));
    date.setText(QStringLiteral("31.12.2026"));
    // Cursor at 0 keeps the text shown from its start rather than scrolled to the end.
    date.setCursorPosition(0);
    // Just before the calendar button the text has ended.
    const auto* button = date.findChild<QToolButton*>();
    ASSERT_TRUE(button);
    // The point just left of the button maps to position 10, after all ten characters, so the
    // whole date is visible; the width is printed if not.
    EXPECT_EQ(date.cursorPositionAt(QPoint(button->geometry().left() - 1, date.height() / 2)), 10) << date.width();

    ui::DialogForm form(QStringLiteral("frmSigns"), QStringLiteral("Zeichen"));
    // Three one-character buttons share group Jahr and row signs, forming the row of sign buttons.
    for (const char* sign : {"<", "X", ">"}) {
        ui::FormField& button = form.addButton(QString::fromLatin1(sign), QString::fromLatin1(sign), [] {});
        button.group = QStringLiteral("Jahr");
        button.row = QStringLiteral("signs");
    }
    // A button with a word caption, outside that row, serves as the measure.
    form.addButton(QStringLiteral("btnWord"), QStringLiteral("Aktualisieren"), [] {});
    ui::QtFormDialog window(form);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto* word = qobject_cast<QPushButton*>(window.fields()->editor(QStringLiteral("btnWord")));
    const auto* sign = qobject_cast<QPushButton*>(window.fields()->editor(QStringLiteral("X")));
    ASSERT_TRUE(word && sign);
    // Less than half the word button's width shows the sign button is sized close to its
    // one-character caption.
    EXPECT_LT(sign->width(), word->width() / 2);
}
