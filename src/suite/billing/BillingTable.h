#pragma once
// One billing table of the time-and-fee database as its editors ask it: the columns a form shows,
// reading a record into a form and writing the answers back in one statement, choosing a row and
// deleting one. The run, invoice and ESR settings editors stand on it.

#include "suite/dialogs/DialogForm.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace suite {

class FinanceEngine;

struct BillingColumn {
    QString name; // the column and the form field
    QString label;
    FieldKind kind = FieldKind::Text; // Text, Integer, Boolean, Date, Amount
    bool optional = false;
    bool readOnly = false; // shown, never written: a changed answer is refused
    bool wholeBeyondLong = false; // Integer: a number beyond a Long's range reaches the check (FormField)
    bool trimmed = false; // Text: stored without the spaces around it, a blank one as Null
};

// An Integer column whose range the editor's check tells: a number beyond a Long's range reaches the
// check too, instead of failing as the form takes it.
BillingColumn rangedColumn(QString name, QString label, bool optional = false);
// An optional Text column stored without the spaces around it, a blank answer as Null.
BillingColumn trimmedColumn(QString name, QString label);

// The path of the open time-and-fee database, asked at each use ("" while closed).
using BillingPath = std::function<QString()>;
// The suite's Finance engine, asked at each use (null while there is none).
using BillingEngine = std::function<std::shared_ptr<FinanceEngine>()>;

class BillingTable {
public:
    BillingTable(BillingPath path, QString table, QString kind, QString caption, QList<BillingColumn> columns);

    // The database file; Error 91 while none is open.
    QString path() const;
    const QString& table() const { return m_table; }

    // Asks the record's columns and stores the answers; False when cancelled. Error 3021 when no
    // record has that ID. check, when given, refuses answers with its German reason (the form is asked
    // again; nothing is stored before it passes), as is a change to a read-only column. Columns of the
    // table the editor does not show keep their values.
    bool edit(long id, const std::function<QString(const DialogForm&)>& check = {});
    // Asks a new record, the presets (column to value) filled in; its ID, 0 when cancelled. check
    // refuses answers as in edit. prepare, when given, receives the filled form before it is asked
    // (to bind handlers to its fields).
    long create(const QList<std::pair<QString, value::Variant>>& presets = {},
        const std::function<QString(const DialogForm&)>& check = {},
        const std::function<void(DialogForm&)>& prepare = {});
    // Deletes the record (nothing when there is none).
    void remove(long id);
    // A choice of the rows (those with that ID in filterColumn when filterId is above 0): ID and the
    // text of labelSql (an SQL expression over the table's columns), newest first; the chosen ID, or
    // 0 when cancelled or there is none (said in a message).
    long choose(
        const QString& caption, const QString& labelSql, const QString& filterColumn = QString(), long filterId = 0);
    // One column of a record; Null when the record or the value is missing.
    value::Variant value(long id, const BillingColumn& column) const;

private:
    void write(long id, const DialogForm& form);

    BillingPath m_path;
    QString m_table;
    QString m_kind;
    QString m_caption;
    QList<BillingColumn> m_columns;
};

} // namespace suite
