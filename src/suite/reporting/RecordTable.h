#pragma once
// What the time-and-fee editors know of one table: its name, the caption and form kind of its
// editor, the column that names a row, its archive flag and the columns the editor asks.

#include "suite/dialogs/DialogForm.h"

#include <QList>
#include <QString>

namespace suite {

struct RecordColumn {
    QString name; // column and form field
    QString label;
    FieldKind kind = FieldKind::Text; // Text, Integer, Boolean, Date, Amount
    bool optional = false;
};

struct RecordTable {
    QString table;
    QString caption; // German, the editor's window title
    QString kind; // the form kind scripts answer ("ReportingPerson")
    QString nameColumn; // the column a chooser lists
    QString archiveColumn; // empty: the table has none
    QList<RecordColumn> columns; // ID excluded

    // The tables of the time-and-fee database the editors work on: "Person", "Department",
    // "ProjectType", "Template", "TemplateFinance", "TypeCharges", "TypeExpenses", "Client",
    // "Project", "Entry". Error 5 for any other name.
    static const RecordTable& of(const QString& table);
};

} // namespace suite
