/*
 * Edits a table draft's rows in a grid and writes them back on OK. Each shown row keeps its record
 * ID in the first cell's user data, with 0 for new rows. Removed IDs are collected so readInto can
 * keep those rows marked as removed. readInto rebuilds each row through a throwaway form of the
 * draft's columns, so every cell is converted by its column's kind; a refused cell keeps the
 * window open with a message.
 */
#include "suite/qt/QtTableDialog.h"

#include "suite/dialogs/DialogForm.h"
#include "suite/dialogs/TableDraft.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/DayText.h"
#include "value/Error.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace suite {

namespace {

QString cellText(const TableColumn& column, const value::Variant& v)
{
    // Cells without a value stay blank; dates use the day text, amounts use invariant text, and
    // booleans show ja or nein.
    if (!v.hasValue())
        return QString();
    switch (column.kind) {
    case FieldKind::Date: return value::dayText(v.dateValue());
    case FieldKind::Amount: return v.currencyValue().toInvariantString();
    case FieldKind::Boolean: return v.boolValue() ? QStringLiteral("ja") : QStringLiteral("nein");
    default: return value::CStr(v);
    }
}

} // namespace

QtTableDialog::QtTableDialog(TableDraft& draft, QWidget* parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_table(new QTableWidget(0, int(draft.columns.size()), this))
{
    setWindowTitle(draft.caption);
    QStringList labels;
    for (const TableColumn& c : draft.columns)
        labels.append(c.label);
    m_table->setHorizontalHeaderLabels(labels);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (const TableRow& row : draft.rows) {
        // Rows already removed stay out of the grid, but their IDs are kept so they remain marked
        // as removed after reading.
        if (row.removed) {
            m_removed.push_back(row.id);
            continue;
        }
        const int r = m_table->rowCount();
        m_table->insertRow(r);
        for (std::size_t c = 0; c < draft.columns.size(); ++c) {
            auto* item = new QTableWidgetItem(cellText(draft.columns[c], row.values[c]));
            // Read-only cells cannot be edited; readInto takes their values from the stored row,
            // not the cell.
            if (draft.columns[c].readOnly)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_table->setItem(r, int(c), item);
        }
        // The ID rides in the first cell, so it moves with the row when rows above it are removed.
        m_table->item(r, 0)->setData(Qt::UserRole, row.id);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (draft.canInsert) {
        auto* add = new QPushButton(QStringLiteral("Zeile hinzufügen"), this);
        connect(add, &QPushButton::clicked, this, &QtTableDialog::addRow);
        buttons->addButton(add, QDialogButtonBox::ActionRole);
    }
    if (draft.canRemove) {
        auto* remove = new QPushButton(QStringLiteral("Zeile löschen"), this);
        connect(remove, &QPushButton::clicked, this, &QtTableDialog::removeRow);
        buttons->addButton(remove, QDialogButtonBox::ActionRole);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QtTableDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(720, 480);
}

void QtTableDialog::addRow()
{
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setItem(r, c, new QTableWidgetItem());
    // ID 0 marks a new row, which removeRow never records.
    m_table->item(r, 0)->setData(Qt::UserRole, 0);
}

void QtTableDialog::removeRow()
{
    const int r = m_table->currentRow();
    if (r < 0)
        return;
    const int id = m_table->item(r, 0) ? m_table->item(r, 0)->data(Qt::UserRole).toInt() : 0;
    // Only stored rows are remembered; removing a new row just drops it.
    if (id)
        m_removed.push_back(id);
    m_table->removeRow(r);
}

QString QtTableDialog::readInto(TableDraft& draft) const
{
    std::vector<TableRow> rows;
    // Removed rows come first in the result, with their stored values and the removed flag set.
    for (const TableRow& row : draft.rows)
        if (std::find(m_removed.begin(), m_removed.end(), row.id) != m_removed.end())
            rows.push_back({row.id, row.values, true});
    for (int r = 0; r < m_table->rowCount(); ++r) {
        TableRow row;
        row.id = m_table->item(r, 0) ? m_table->item(r, 0)->data(Qt::UserRole).toInt() : 0;
        DialogForm form(draft.kind, draft.caption);
        // A fresh form per row: optional columns start null and the others start at their kind's
        // blank value, which a read-only column of a new row keeps.
        for (const TableColumn& c : draft.columns)
            form.add(c.name, c.label, c.kind, c.optional ? value::Variant::null() : blankValue(c.kind), c.optional);
        for (std::size_t c = 0; c < draft.columns.size(); ++c) {
            // A read-only column copies the value of the stored row with the same nonzero ID.
            if (draft.columns[c].readOnly) {
                for (const TableRow& stored : draft.rows)
                    if (stored.id == row.id && row.id)
                        form.fields()[qsizetype(c)].value = stored.values[c];
                continue;
            }
            const QTableWidgetItem* item = m_table->item(r, int(c));
            try {
                form.answer(draft.columns[c].name, item ? item->text() : QString());
            } catch (const value::Error& e) {
                // Stops at the first refused cell, e.g. a bad value in the second grid row gives
                // Zeile 2 with the form's reason; the draft's rows are then left unchanged.
                return QStringLiteral("Zeile %1: %2").arg(r + 1).arg(e.description());
            }
        }
        // Values follow column order, because the form fields were added in that order.
        for (const FormField& f : form.fields())
            row.values.push_back(f.value);
        rows.push_back(row);
    }
    draft.rows = rows;
    return QString();
}

void QtTableDialog::accept()
{
    const QString problem = readInto(m_draft);
    if (!problem.isEmpty()) {
        ui::MsgBox(problem, ui::style::Exclamation, windowTitle());
        return;
    }
    QDialog::accept();
}

} // namespace suite
