/*
 * Answers file, booking and table requests from scripted answers. Each method passes the dialog's
 * kind, caption and shown values to next, and returns the cancelled result when the answer
 * cancels. Otherwise it applies the answer's values to the request or draft and passes values to
 * finish. Booking lines travel as plain maps; table changes come as Update, Insert and Remove
 * lists keyed by row ID.
 */
#include "suite/dialogs/ScriptedSuiteUi.h"

#include "suite/dialogs/BookingDraft.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/dialogs/FileRequest.h"
#include "suite/dialogs/TableDraft.h"
#include "value/Error.h"

namespace suite {

namespace {

// Amounts are written with toInvariantString, so the shown and recorded lines carry them as text.
QVariantList plainLines(const QList<BookingLine>& lines)
{
    QVariantList list;
    for (const BookingLine& line : lines) {
        list.append(QVariantMap {{QStringLiteral("Debit"), line.debit}, {QStringLiteral("Credit"), line.credit},
            {QStringLiteral("Amount"), line.amount.toInvariantString()},
            {QStringLiteral("FCAmount"), line.fcAmount.toInvariantString()}, {QStringLiteral("Text"), line.text},
            {QStringLiteral("Tax"), line.taxCode}});
    }
    return list;
}

// A missing or blank amount becomes a default Currency; anything else goes through
// DialogForm::amount, and the field name is used for its error.
value::Currency amountOf(const QVariant& v, const QString& field)
{
    if (!v.isValid() || v.toString().trimmed().isEmpty())
        return value::Currency();
    return DialogForm::amount(v, field);
}

QList<BookingLine> linesOf(const QVariant& v, const QString& kind)
{
    QList<BookingLine> lines;
    for (const QVariant& item : v.toList()) {
        const QVariantMap m = item.toMap();
        // Lines are counted from 1 because the current line is not yet appended. For kind K, the
        // second line's amount is reported as "Betrag (K.Lines[2].Amount)".
        const QString at = QStringLiteral("%1.Lines[%2].").arg(kind).arg(lines.size() + 1);
        BookingLine line;
        line.debit = m.value(QStringLiteral("Debit")).toString().trimmed();
        line.credit = m.value(QStringLiteral("Credit")).toString().trimmed();
        line.amount = amountOf(m.value(QStringLiteral("Amount")), QStringLiteral("Betrag (%1Amount)").arg(at));
        line.fcAmount = amountOf(m.value(QStringLiteral("FCAmount")), QStringLiteral("Betrag FW (%1FCAmount)").arg(at));
        line.text = m.value(QStringLiteral("Text")).toString();
        line.taxCode = m.value(QStringLiteral("Tax")).toString().trimmed();
        lines.append(line);
    }
    return lines;
}

// Sets the row's values from a script's map, through a form of the table's columns.
void setRow(const TableDraft& draft, TableRow& row, const QVariantMap& values)
{
    // The form is built from the columns in order, with the row's current values, so each scripted
    // key goes through form.answer. The fields are read back by the same index afterwards. The ID
    // key is skipped, so a script cannot change a row's ID.
    DialogForm form(draft.kind, draft.caption);
    for (std::size_t i = 0; i < draft.columns.size(); ++i)
        form.add(draft.columns[i].name, draft.columns[i].label, draft.columns[i].kind, row.values[i],
            draft.columns[i].optional);
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            form.answer(it.key(), it.value());
    for (std::size_t i = 0; i < draft.columns.size(); ++i)
        row.values[i] = form.fields()[qsizetype(i)].value;
}

TableRow* rowById(TableDraft& draft, int id)
{
    for (TableRow& row : draft.rows)
        if (row.id == id)
            return &row;
    // Throws InvalidProcedureCall when no row carries the ID.
    throw value::Error(
        value::err::InvalidProcedureCall, QStringLiteral("%1: keine Zeile mit der ID %2.").arg(draft.kind).arg(id));
}

} // namespace

QString ScriptedSuiteUi::askFile(const FileRequest& request)
{
    const ScriptedAnswer answer = next(request.kind, request.caption, {{QStringLiteral("Folder"), request.folder}});
    if (answer.cancel)
        return QString();
    const QString path = answer.values.value(QStringLiteral("Path")).toString();
    finish({{QStringLiteral("Path"), path}});
    return path;
}

bool ScriptedSuiteUi::editBooking(BookingDraft& draft)
{
    QVariantMap shown = draft.head.values();
    shown.insert(QStringLiteral("Lines"), plainLines(draft.lines));
    const ScriptedAnswer answer = next(draft.head.kind(), draft.head.caption(), shown);
    if (answer.cancel)
        return false;
    // A "Lines" key, in any case, replaces every line at once; every other key is answered into
    // the head.
    for (auto it = answer.values.begin(); it != answer.values.end(); ++it) {
        if (it.key().compare(QLatin1String("Lines"), Qt::CaseInsensitive) == 0)
            draft.lines = linesOf(it.value(), draft.head.kind());
        else
            draft.head.answer(it.key(), it.value());
    }
    // finish records the head and lines after the answers were applied, not the raw answer.
    QVariantMap answered = draft.head.values();
    answered.insert(QStringLiteral("Lines"), plainLines(draft.lines));
    finish(answered);
    return true;
}

bool ScriptedSuiteUi::editTable(TableDraft& draft)
{
    const ScriptedAnswer answer = next(draft.kind, draft.caption, {{QStringLiteral("Rows"), int(draft.rows.size())}});
    if (answer.cancel)
        return false;
    // Updates, inserts and removals are applied in that order. Removal only sets the removed mark
    // and leaves the row in draft.rows.
    for (const QVariant& item : answer.values.value(QStringLiteral("Update")).toList()) {
        const QVariantMap values = item.toMap();
        setRow(draft, *rowById(draft, DialogForm::wholeNumber(values.value(QStringLiteral("ID")), draft.kind + QStringLiteral(".ID"))), values);
    }
    for (const QVariant& item : answer.values.value(QStringLiteral("Insert")).toList()) {
        TableRow row;
        // A new row starts with Null in optional columns and with blankValue of the column's kind
        // otherwise, before the script's values are applied.
        for (const TableColumn& column : draft.columns)
            row.values.push_back(column.optional ? value::Variant::null() : blankValue(column.kind));
        setRow(draft, row, item.toMap());
        draft.rows.push_back(row);
    }
    for (const QVariant& item : answer.values.value(QStringLiteral("Remove")).toList())
        rowById(draft, DialogForm::wholeNumber(item, draft.kind + QStringLiteral(".Remove")))->removed = true;
    // Here the raw answer values are recorded.
    finish(answer.values);
    return true;
}

} // namespace suite
