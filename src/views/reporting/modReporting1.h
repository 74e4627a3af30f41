#pragma once
// modReporting1: the SELECT from which the entries reports and the totals per item read the
// time-and-fee database. TRSql builds it from the selection code (the item columns, joins, grouping
// and order) and the filters of a report run; it only builds text.
//
// Report types: 1 entry lines, 2 sums per item, 3 sums per project of one item. Every statement
// begins with the columns ItemID, ItemCode, ItemName, ItemShort; type 1 adds the entry columns
// (EntryID, BookDate, RecTypeText, Archive, PersonID, ProjectID, TextLine, TimeFrom, TimeTo,
// TimeBreak, the amounts and their proforma twins ending in 1, IsBaseCharge, TypeCharges,
// TypeExpenses, ChargesType), types 2 and 3 the sums of the time and amount columns.
//
// Outside text reaches the statement only as a quoted text (project codes, entry-type letters) or as
// a checked whole number (the IDs of persons, departments, project types and charge and expense
// types: Error 13 for anything else); the open Finance database is named by its checked path.

#include "value/Variant.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace views {

// Selection codes of the time-and-fee reports.
namespace selcode {
constexpr int Chosen = 100;
constexpr int AllProjects = 101;
constexpr int Project = 102;
constexpr int PersonByProject = 103;
constexpr int PersonByEntry = 104;
constexpr int Department = 105;
constexpr int ProjectType = 106;
constexpr int ChargeType = 107;
constexpr int ExpenseType = 108;
constexpr int ProjectStructured = 109;
constexpr int AllStructured = 110;
constexpr int Invoice = 111;
constexpr int LastEntries = 112;
} // namespace selcode

// EntryType: the entry-type letters, nullopt for all. Archive and Proforma: Null for all, False
// (also Empty) for not archived / normal entries, else archived / proforma only. SelectedProject:
// the account code of the one project (its ID asked from the project editor); empty or unknown gives
// the condition over every project whose account is an ordinary sub-account of the open Finance year.
// Errors: 13 for an item that must be a whole number and is not; 5 for a Finance path that cannot be
// named in SQL; the project editor's and the Finance engine's errors.
QString TRSql(int ReportType, bool WorkType, int SelType, const QString& SelectedItem, const value::Variant& DateFrom,
    const value::Variant& DateTo, const std::optional<QStringList>& EntryType, const value::Variant& Archive,
    const value::Variant& Proforma, const QString& SelectedProject);

// The entry lines (report type 1, code 102 columns) of the entries with these IDs, in booking order:
// the list of entries whose archive flag changed. IDs: whole numbers joined by ","; Error 13 else.
QString TRSqlEntries(const QString& idList);

// "[path]" for a database path in SQL; Error 5 for a path holding "]" or a control character, which
// the dialect cannot name.
QString SqlDatabasePath(const QString& path);

} // namespace views
