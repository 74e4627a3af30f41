/*
 * Shows a booking draft as a head form above an editable table of lines. The add and remove
 * buttons change only the table. On OK, accept reads head and lines into the draft and runs the
 * draft's own check; while either reports a problem, a message appears and the window stays open.
 */
#include "suite/qt/QtBookingDialog.h"

#include "suite/dialogs/BookingDraft.h"
#include "ui/MessageBox.h"
#include "ui/QtFormWidget.h"
#include "ui/ScreenPlacement.h"
#include "value/Error.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace suite {

namespace {

// Column order of the line table; ColumnCount sizes the table, so any new column goes before it.
enum Column { Debit, Credit, Amount, FCAmount, Text, Tax, ColumnCount };

// An empty cell reads as zero. Text that fails to parse also gives zero but clears ok, which the
// caller checks after reading both amount cells.
value::Currency amountOf(const QTableWidgetItem* item, bool& ok)
{
    const QString text = item ? item->text().trimmed() : QString();
    if (text.isEmpty())
        return value::Currency();
    try {
        return value::Currency::fromInvariantString(text);
    } catch (const value::Error&) {
        ok = false;
        return value::Currency();
    }
}

QString textOf(const QTableWidgetItem* item)
{
    return item ? item->text().trimmed() : QString();
}

} // namespace

QtBookingDialog::QtBookingDialog(BookingDraft& draft, QWidget* parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_head(new ui::QtFormWidget(draft.head, this))
    , m_lines(new QTableWidget(0, ColumnCount, this))
{
    setWindowTitle(draft.head.caption());
    m_lines->setHorizontalHeaderLabels({QStringLiteral("Soll"), QStringLiteral("Haben"), QStringLiteral("Betrag"),
        QStringLiteral("Betrag FW"), QStringLiteral("Text"), QStringLiteral("Steuercode")});
    m_lines->horizontalHeader()->setSectionResizeMode(Text, QHeaderView::Stretch);
    for (const BookingLine& line : draft.lines) {
        const int row = m_lines->rowCount();
        m_lines->insertRow(row);
        m_lines->setItem(row, Debit, new QTableWidgetItem(line.debit));
        m_lines->setItem(row, Credit, new QTableWidgetItem(line.credit));
        m_lines->setItem(row, Amount, new QTableWidgetItem(line.amount.toInvariantString()));
        // A zero foreign amount shows as an empty cell.
        m_lines->setItem(row, FCAmount,
            new QTableWidgetItem(line.fcAmount.isZero() ? QString() : line.fcAmount.toInvariantString()));
        m_lines->setItem(row, Text, new QTableWidgetItem(line.text));
        m_lines->setItem(row, Tax, new QTableWidgetItem(line.taxCode));
    }
    auto* add = new QPushButton(QStringLiteral("Zeile hinzufügen"), this);
    auto* remove = new QPushButton(QStringLiteral("Zeile entfernen"), this);
    connect(add, &QPushButton::clicked, this, &QtBookingDialog::addLine);
    connect(remove, &QPushButton::clicked, this, &QtBookingDialog::removeLine);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(add, QDialogButtonBox::ActionRole);
    buttons->addButton(remove, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QtBookingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_head);
    layout->addWidget(m_lines, 1);
    layout->addWidget(buttons);
    resize(720, 420);
    // Moved to the draft's position only when it carries one; otherwise Qt places the window.
    if (draft.position)
        move(draft.position->first, draft.position->second);
}

void QtBookingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a window placed at a given position is pulled back onto the screen.
    if (m_draft.position) {
        ui::keepOnScreen(*this);
        // Once more when the window manager has framed it.
        QTimer::singleShot(0, this, [this] { ui::keepOnScreen(*this); });
    }
}

void QtBookingDialog::addLine()
{
    m_lines->insertRow(m_lines->rowCount());
}

void QtBookingDialog::removeLine()
{
    if (m_lines->currentRow() >= 0)
        m_lines->removeRow(m_lines->currentRow());
}

QString QtBookingDialog::readInto(BookingDraft& draft) const
{
    const QString headProblem = m_head->apply();
    if (!headProblem.isEmpty())
        return headProblem;
    QList<BookingLine> lines;
    for (int row = 0; row < m_lines->rowCount(); ++row) {
        BookingLine line;
        line.debit = textOf(m_lines->item(row, Debit));
        line.credit = textOf(m_lines->item(row, Credit));
        bool ok = true;
        line.amount = amountOf(m_lines->item(row, Amount), ok);
        line.fcAmount = amountOf(m_lines->item(row, FCAmount), ok);
        // Stops at the first row with an unreadable amount and names it 1-based, e.g. the third
        // row gives Zeile 3.
        if (!ok)
            return QStringLiteral("Zeile %1: Geben Sie die Beträge als Zahl an (z.B. 1250.50).").arg(row + 1);
        // The text is kept untrimmed, unlike the other cells.
        line.text = m_lines->item(row, Text) ? m_lines->item(row, Text)->text() : QString();
        line.taxCode = textOf(m_lines->item(row, Tax));
        // Rows with no accounts, no amount and no text are dropped, so blank added rows never
        // reach the draft; a foreign amount or tax code alone does not keep a row.
        if (line.debit.isEmpty() && line.credit.isEmpty() && line.amount.isZero() && line.text.isEmpty())
            continue;
        lines.append(line);
    }
    // The draft's lines are replaced only after every row was read; an early return leaves them
    // untouched, though the head has already been applied.
    draft.lines = lines;
    return QString();
}

void QtBookingDialog::accept()
{
    QString problem = readInto(m_draft);
    // The draft's check runs only after reading succeeded, and only when the draft has one.
    if (problem.isEmpty() && m_draft.check)
        problem = m_draft.check(m_draft);
    if (!problem.isEmpty()) {
        ui::MsgBox(problem, ui::style::Exclamation, windowTitle());
        return;
    }
    QDialog::accept();
}

} // namespace suite
