// The Qt windows of the suite's dialogs: they show the form's values and read what the user typed
// back through the same conversions as scripted answers.

#include "suite/dialogs/BookingDraft.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/dialogs/TableDraft.h"
#include "suite/qt/QtBookingDialog.h"
#include "suite/qt/QtTableDialog.h"
#include "ui/QtFormWidget.h"
#include "ui/ScriptedMessageBox.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using suite::DialogForm;
using suite::FieldKind;
using value::Currency;
using value::Date;
using value::Variant;

// One field of each kind with a starting value. The Choice field's value is the key of a choice,
// so 1 shows as Eins.
DialogForm sampleForm()
{
    DialogForm form(QStringLiteral("Sample"), QStringLiteral("Beispiel"));
    form.add(QStringLiteral("Text"), QStringLiteral("Text"), FieldKind::Text, QStringLiteral("alt"));
    form.add(QStringLiteral("Count"), QStringLiteral("Anzahl"), FieldKind::Integer, 3);
    form.add(QStringLiteral("Flag"), QStringLiteral("Schalter"), FieldKind::Boolean, false);
    form.add(QStringLiteral("From"), QStringLiteral("Von"), FieldKind::Date, Date::fromYmd(2026, 1, 1), true);
    form.add(QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount, Currency(5));
    suite::FormField& choice = form.add(QStringLiteral("Mode"), QStringLiteral("Art"), FieldKind::Choice, 1);
    choice.choices = {{1, QStringLiteral("Eins")}, {2, QStringLiteral("Zwei")}};
    return form;
}

TEST(QtFormWidget, ShowsTheValuesAndReadsTheEditsBack)
{
    DialogForm form = sampleForm();
    ui::QtFormWidget widget(form);
    // The casts only succeed because each kind gets its own editor: a line edit for text, date and
    // amount, a spin box for integers, a check box for booleans and a combo box for choices.
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("Text")))->text(), QStringLiteral("alt"));
    EXPECT_EQ(qobject_cast<QComboBox*>(widget.editor(QStringLiteral("Mode")))->currentText(), QStringLiteral("Eins"));
    qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("Text")))->setText(QStringLiteral("neu"));
    qobject_cast<QSpinBox*>(widget.editor(QStringLiteral("Count")))->setValue(12);
    qobject_cast<QCheckBox*>(widget.editor(QStringLiteral("Flag")))->setChecked(true);
    // Dates are typed day.month.year, and apply turns 31.05.2026 into the Date 31 May 2026.
    qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("From")))->setText(QStringLiteral("31.05.2026"));
    qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("Amount")))->setText(QStringLiteral("12.35"));
    // Index 1 is the second choice, so the form's value becomes its key 2, not the index.
    qobject_cast<QComboBox*>(widget.editor(QStringLiteral("Mode")))->setCurrentIndex(1);
    // An empty string means every editor parsed and the form now holds the edits.
    EXPECT_EQ(widget.apply(), QString());
    EXPECT_EQ(form.value(QStringLiteral("Text")), Variant("neu"));
    EXPECT_EQ(form.value(QStringLiteral("Count")), Variant(12));
    EXPECT_EQ(form.value(QStringLiteral("Flag")), Variant(true));
    EXPECT_EQ(form.value(QStringLiteral("From")), Variant(Date::fromYmd(2026, 5, 31)));
    EXPECT_EQ(form.value(QStringLiteral("Amount")), Variant(Currency::fromInvariantString(QStringLiteral("12.35"))));
    EXPECT_EQ(form.value(QStringLiteral("Mode")), Variant(2));

    // An amount that does not parse makes apply return a message beginning with the field's label,
    // here Betrag.
    qobject_cast<QLineEdit*>(widget.editor(QStringLiteral("Amount")))->setText(QStringLiteral("zwölf"));
    EXPECT_TRUE(widget.apply().startsWith(QStringLiteral("Betrag: ")));
}

TEST(QtBookingDialog, ReadsTheLinesAndStaysOpenUntilTheCheckPasses)
{
    // Records each message box instead of blocking, so the check's message can be read back.
    ui::ScopedScriptedMessageBox boxes;
    DialogForm head(QStringLiteral("BookingEditor"), QStringLiteral("Buchung 7"));
    head.add(QStringLiteral("Date"), QStringLiteral("Datum"), FieldKind::Date, Date::fromYmd(2026, 3, 1));
    suite::BookingDraft draft(head);
    draft.lines.append({QStringLiteral("1020"), QStringLiteral("1010"), Currency(100), Currency(),
        QStringLiteral("Übertrag"), QString()});
    // The check refuses anything but two lines; while it returns a message, accept leaves the
    // dialog open and shows that message.
    draft.check = [](const suite::BookingDraft& d) {
        return d.lines.size() == 2 ? QString() : QStringLiteral("Zwei Zeilen, bitte.");
    };
    suite::QtBookingDialog dialog(draft);
    QTableWidget* lines = dialog.lineTable();
    ASSERT_EQ(lines->rowCount(), 1);
    // Column 2 holds the amount, column 0 the debit and column 1 the credit, as the lines read
    // back below show.
    EXPECT_EQ(lines->item(0, 2)->text(), QStringLiteral("100"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Zwei Zeilen, bitte."));

    lines->insertRow(1);
    lines->setItem(1, 0, new QTableWidgetItem(QStringLiteral("6900")));
    lines->setItem(1, 2, new QTableWidgetItem(QStringLiteral("12.40")));
    lines->insertRow(2); // an empty line is left out
    // Two filled lines now pass the check: the blank third row is dropped, the new line has no
    // credit, and 12.40 reads as 12.4.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(draft.lines.size(), 2);
    EXPECT_EQ(draft.lines[1].debit, QStringLiteral("6900"));
    EXPECT_EQ(draft.lines[1].credit, QString());
    EXPECT_EQ(draft.lines[1].amount, Currency::fromInvariantString(QStringLiteral("12.4")));

    // A comma as the decimal sign is refused, and the message counts lines from 1, so table row 1
    // is Zeile 2.
    lines->setItem(1, 2, new QTableWidgetItem(QStringLiteral("12,40")));
    EXPECT_EQ(dialog.readInto(draft), QStringLiteral("Zeile 2: Geben Sie die Beträge als Zahl an (z.B. 1250.50)."));
}

TEST(QtTableDialog, ReadsChangedNewAndRemovedRows)
{
    suite::TableDraft draft;
    draft.kind = QStringLiteral("JournalsEdit");
    draft.caption = QStringLiteral("Journale");
    draft.columns = {{QStringLiteral("Code"), QStringLiteral("Nummer"), FieldKind::Integer, true, false},
        {QStringLiteral("Name"), QStringLiteral("Bezeichnung"), FieldKind::Text, false, false}};
    // Code is an integer column and Name a text one; the second row's code is null and shows as an
    // empty cell.
    draft.rows = {{1, {Variant(1), Variant("Haupt")}, false}, {2, {Variant::null(), Variant("Bank")}, false}};
    suite::QtTableDialog dialog(draft);
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), QString());
    table->item(0, 1)->setText(QStringLiteral("Allgemein"));
    // The current cell picks the row the delete button removes, here the row of ID 2; the add
    // button then gives a new empty row at index 1.
    table->setCurrentCell(1, 0);
    const auto buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->text() == QStringLiteral("Zeile löschen"))
            b->click();
    for (QPushButton* b : buttons)
        if (b->text() == QStringLiteral("Zeile hinzufügen"))
            b->click();
    table->item(1, 1)->setText(QStringLiteral("Lohn"));
    table->item(1, 0)->setText(QStringLiteral("3"));
    // Here readInto lists the removed row first, then the kept row with its edited name, then the
    // new row with ID 0 and its typed code.
    EXPECT_EQ(dialog.readInto(draft), QString());
    ASSERT_EQ(draft.rows.size(), 3);
    EXPECT_TRUE(draft.rows[0].removed);
    EXPECT_EQ(draft.rows[0].id, 2);
    EXPECT_EQ(draft.rows[1].values[1], Variant("Allgemein"));
    EXPECT_EQ(draft.rows[2].id, 0);
    EXPECT_EQ(draft.rows[2].values[0], Variant(3));

    // Text in the integer column is refused, and the message numbers the row from 1.
    table->item(1, 0)->setText(QStringLiteral("drei"));
    EXPECT_TRUE(dialog.readInto(draft).startsWith(QStringLiteral("Zeile 2: ")));
}

} // namespace

TEST(QtBookingDialog, PlacedAtTheMouseNearTheScreensEdgeItStaysFullyOnTheScreen)
{
    // The available geometry leaves out reserved areas such as task bars, so the frame must fit
    // within what windows may use.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    DialogForm head(QStringLiteral("BookingEditor"), QStringLiteral("Buchung 7"));
    head.add(QStringLiteral("Date"), QStringLiteral("Datum"), FieldKind::Date, Date::fromYmd(2026, 3, 1));
    suite::BookingDraft draft(head);
    // A row near the bottom right corner: the window's top left is placed 10 pixels inside.
    draft.position = std::pair {screen.right() - 10, screen.bottom() - 10};
    suite::QtBookingDialog dialog(draft);
    dialog.show();
    // Showing the window and processing events lets it be placed and sized before its frame is
    // measured.
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " " << dialog.frameGeometry().width()
        << "x" << dialog.frameGeometry().height();
    // The window keeps a height of at least 420 pixels while it is moved to fit.
    EXPECT_GE(dialog.height(), 420);

    // Placed where it fits, it stays where it was put.
    draft.position = std::pair {screen.left() + 20, screen.top() + 30};
    suite::QtBookingDialog fitting(draft);
    fitting.show();
    QApplication::processEvents();
    // For a top-level window pos() is the frame's top left, so it equals the requested point
    // exactly.
    EXPECT_EQ(fitting.pos(), QPoint(screen.left() + 20, screen.top() + 30));
}
