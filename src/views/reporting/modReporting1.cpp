/*
 * Builds the SQL text that the time-and-fee reports read, from pieces chosen by the report type
 * and the selection code. TRSql puts them together in a fixed order: item columns, value columns,
 * join, WHERE conditions, then a GROUP BY or ORDER BY tail. Each helper returns one piece, or an
 * empty text for a code it does not handle. Filters are appended as " AND ..." clauses after the
 * item condition, and that condition is never empty. Values from outside enter only quoted or
 * through checkedNumber.
 */
#include "views/reporting/modReporting1.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "foundation/SqlText.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/EntryLines.h"
#include "suite/reporting/ProjectEditor.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"

namespace views {

namespace {

using namespace selcode;

// The SQL text literal with nothing between its quotes. It is used where an item has no code or
// short name, so every statement still yields the four Item columns.
const QString Empty = QStringLiteral("\"\"");

// Each fragment ends with ", " because the value columns follow it directly. Report type 3 always
// lists projects, whatever the code. Example: Department gives "Department.ID AS ItemID,
// Department.ID AS ItemCode, Department.DepartmentNameFull AS ItemName, "" AS ItemShort, ".
QString itemColumns(int reportType, int selType)
{
    // A project's account code is its ItemCode and its account name is its ItemName; only the
    // short-name column varies.
    const auto project = [](const QString& shortColumn) {
        return QStringLiteral(
                   "Project.ID AS ItemID, Project.AccountCode AS ItemCode, Project.AccountName AS ItemName, ")
            + shortColumn + QStringLiteral(" AS ItemShort, ");
    };
    // For the master tables the record ID serves as both ItemID and ItemCode.
    const auto idName = [](const QString& table, const QString& name, const QString& shortColumn) {
        return table + QStringLiteral(".ID AS ItemID, ") + table + QStringLiteral(".ID AS ItemCode, ") + table
            + QLatin1Char('.') + name + QStringLiteral(" AS ItemName, ") + shortColumn
            + QStringLiteral(" AS ItemShort, ");
    };
    if (reportType == 3)
        return project(QStringLiteral("Person.PersonNameShort"));
    switch (selType) {
    // FIRST() only where the statement groups; the entry lines take the project's person as it is.
    case AllProjects:
        return project(reportType == 2 ? QStringLiteral("FIRST(Person.PersonNameShort)")
                                       : QStringLiteral("Person.PersonNameShort"));
    case Project: return project(QStringLiteral("vEntry.PersonNameShort"));
    case PersonByProject:
    case PersonByEntry:
        return idName(
            QStringLiteral("Person"), QStringLiteral("PersonNameFull"), QStringLiteral("Person.PersonNameShort"));
    case Department: return idName(QStringLiteral("Department"), QStringLiteral("DepartmentNameFull"), Empty);
    case ProjectType: return idName(QStringLiteral("ProjectType"), QStringLiteral("ProjectTypeNameFull"), Empty);
    case ChargeType:
        return idName(QStringLiteral("TypeCharges"), QStringLiteral("TypeChargesName"),
            QStringLiteral("TypeCharges.TypeChargesCode"));
    case ExpenseType:
        return idName(QStringLiteral("TypeExpenses"), QStringLiteral("TypeExpensesName"),
            QStringLiteral("TypeExpenses.TypeExpensesCode"));
    // One constant item with ID 1. TRSql later narrows its rows to entries that have neither
    // charges nor expenses.
    case Invoice:
        return QStringLiteral("1 AS ItemID, ") + Empty + QStringLiteral(" AS ItemCode, \"Rechnung\" AS ItemName, ")
            + Empty + QStringLiteral(" AS ItemShort, ");
    // An unhandled code gives no item columns, so the SELECT goes straight to the value columns.
    default: return QString();
    }
}

// The columns summed by report types 2 and 3. Each sum keeps its column's name, so the sum rows
// carry the same names as the entries.
const char* const SumColumns[] = {"TimeFrom", "TimeTo", "TimeBreak", "Charges", "Expenses", "Adapted", "Billed", "VAT",
    "Charges1", "Expenses1", "Adapted1", "Billed1", "VAT1"};

// Type 1 lists the entry-line columns. Every other type sums, so "TimeFrom" becomes
// "Sum(vEntry.TimeFrom) AS TimeFrom".
QString valueColumns(int reportType)
{
    if (reportType == 1)
        return suite::entryLineColumns().join(QStringLiteral(", "));
    QStringList columns;
    for (const char* column : SumColumns)
        columns << QStringLiteral("Sum(vEntry.%1) AS %1").arg(QLatin1String(column));
    return columns.join(QStringLiteral(", "));
}

// The base join shared by the project codes and by type 3 of PersonByEntry.
const QString ProjectEntries = QStringLiteral("Project INNER JOIN vEntry ON Project.ID = vEntry.ProjectID");

// The join of a code. The sums per project of one department or project type also join the
// project's person, whose short name they show.
QString joinOf(int reportType, int selType)
{
    // The entries come first and the tables they may lack a row of are LEFT JOINed to them, so that
    // SQLite reads the entries by their keys (a RIGHT JOIN made it scan them once per such row).
    const auto masterOfProject = [reportType](const QString& table, const QString& key) {
        // Example for Department: "(Project LEFT JOIN Department ON Department.ID =
        // Project.DepartmentID) INNER JOIN vEntry ON Project.ID = vEntry.ProjectID".
        const QString join = QStringLiteral(
            "(Project LEFT JOIN %1 ON %1.ID = Project.%2) INNER JOIN vEntry ON Project.ID = vEntry.ProjectID")
                                 .arg(table, key);
        // Only type 3 joins Person on top, because its item column and grouping use
        // Person.PersonNameShort. When the master table is Person itself, a second join would
        // repeat it.
        if (reportType != 3 || table == QLatin1String("Person"))
            return join;
        return QLatin1Char('(') + join + QStringLiteral(") LEFT JOIN Person ON Person.ID = Project.PersonID");
    };
    switch (selType) {
    case AllProjects:
    case Project:
        // Person is left-joined so that a project without a person still yields its entries.
        return QLatin1Char('(') + ProjectEntries + QStringLiteral(") LEFT JOIN Person ON Person.ID = Project.PersonID");
    case PersonByProject: return masterOfProject(QStringLiteral("Person"), QStringLiteral("PersonID"));
    case PersonByEntry:
        // Type 3 needs Project for its project columns, so it keeps the project join and takes the
        // person from the entry. The other types need only the entries.
        if (reportType == 3)
            return QLatin1Char('(') + ProjectEntries + QStringLiteral(") LEFT JOIN Person ON Person.ID = vEntry.PersonID");
        return QStringLiteral("vEntry LEFT JOIN Person ON Person.ID = vEntry.PersonID");
    case Department: return masterOfProject(QStringLiteral("Department"), QStringLiteral("DepartmentID"));
    case ProjectType: return masterOfProject(QStringLiteral("ProjectType"), QStringLiteral("ProjectTypeID"));
    case ChargeType:
    // Invoice shares the charge-type join although its item columns are constant.
    case Invoice: return QStringLiteral("(vEntry LEFT JOIN TypeCharges ON TypeCharges.ID = vEntry.TypeCharges)");
    case ExpenseType:
        return QStringLiteral("(vEntry LEFT JOIN TypeExpenses ON TypeExpenses.ID = vEntry.TypeExpenses)");
    default: return QString();
    }
}

// A whole number as its text; Error 13 for any other text.
QString checkedNumber(const QString& text)
{
    // The text is trimmed and rendered again through QString::number, so " 012 " becomes "12".
    // Only the digits of a parsed number reach the SQL.
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw value::Error(value::err::TypeMismatch, QStringLiteral("Keine Nummer: ") + text);
    return QString::number(number);
}

QString itemCondition(int selType, const QString& selectedItem)
{
    // No selected item means no item restriction. TRUE keeps the WHERE valid for the clauses
    // appended after it.
    if (selectedItem.isEmpty())
        return QStringLiteral("TRUE");
    QString column;
    QString table; // the joined table whose missing row makes the group "(nicht zugeordnet)"
    switch (selType) {
    case AllProjects:
    case Project:
        // For the project codes the item is an account code, so it is quoted rather than checked
        // as a number.
        return QStringLiteral("(Project.AccountCode=") + foundation::StrQuote(selectedItem) + QLatin1Char(')');
    case PersonByProject: column = QStringLiteral("Project.PersonID"), table = QStringLiteral("Person"); break;
    case PersonByEntry: column = QStringLiteral("vEntry.PersonID"), table = QStringLiteral("Person"); break;
    case Department: column = QStringLiteral("Project.DepartmentID"), table = QStringLiteral("Department"); break;
    case ProjectType: column = QStringLiteral("Project.ProjectTypeID"), table = QStringLiteral("ProjectType"); break;
    case ChargeType: column = QStringLiteral("vEntry.TypeCharges"), table = QStringLiteral("TypeCharges"); break;
    case ExpenseType: column = QStringLiteral("vEntry.TypeExpenses"), table = QStringLiteral("TypeExpenses"); break;
    default: return QStringLiteral("(True)");
    }
    // Throws Error 13 before any SQL is built when the item is not a whole number.
    const QString number = checkedNumber(selectedItem);
    // Item 0 is the group without an item: the entries whose item is empty or names no record.
    if (number == QLatin1String("0"))
        return QLatin1Char('(') + table + QStringLiteral(".ID Is Null)");
    // Example for Department: "7" gives "(Project.DepartmentID=7)" and "0" gives "(Department.ID
    // Is Null)".
    return QLatin1Char('(') + column + QLatin1Char('=') + number + QLatin1Char(')');
}

// Null: no condition; Empty and False: the first, anything else the second.
QString flagCondition(const value::Variant& flag, const char* whenFalse, const char* otherwise)
{
    // Null switches the filter off, so nothing is appended.
    if (flag.isNull())
        return QString();
    const bool isFalse = flag.isEmpty() || !value::CBool(flag);
    // Example for Archive: False gives " AND (vEntry.Archive=0)", and True gives " AND
    // (vEntry.Archive<>0)".
    return QStringLiteral(" AND ") + QLatin1String(isFalse ? whenFalse : otherwise);
}

QString projectCondition(const QString& selectedProject)
{
    if (!selectedProject.isEmpty()) {
        const long id
            = value::Required(value::Required(core::goReportingModule).ProjectEditor()).ProjectID(selectedProject);
        // An ID below 1 counts as not found and falls through to the condition over all projects.
        if (id >= 1)
            return QStringLiteral(" AND (vEntry.ProjectID = %1)").arg(id);
    }
    // A subquery into the open Finance database, named by its path, keeps the projects whose
    // account is neither a master nor a sum account and has a master.
    return QStringLiteral(" AND (vEntry.ProjectID IN (SELECT Project.ID FROM ")
        + SqlDatabasePath(value::Required(core::goFinanceEngine).DatabaseName())
        + QStringLiteral(
            ".Accounts RIGHT JOIN Project ON Accounts.Code = Project.AccountCode "
            "WHERE (((Accounts.IsMaster)=False) AND ((Accounts.IsSum)=False) AND ((Accounts.MasterID)>0));))");
}

QString grouping(int reportType, int selType)
{
    // Type 1 only orders. Within an item group, entries come by booking date and then by ID, so
    // entries on the same date keep a fixed order.
    if (reportType == 1) {
        switch (selType) {
        case PersonByProject:
        case PersonByEntry: return QStringLiteral(" ORDER BY Person.ID, vEntry.BookDate, vEntry.ID");
        case Department: return QStringLiteral(" ORDER BY Department.ID, vEntry.BookDate, vEntry.ID");
        case ProjectType: return QStringLiteral(" ORDER BY ProjectType.ID, vEntry.BookDate, vEntry.ID");
        case ChargeType: return QStringLiteral(" ORDER BY TypeCharges.ID, vEntry.BookDate, vEntry.ID");
        case ExpenseType: return QStringLiteral(" ORDER BY TypeExpenses.ID, vEntry.BookDate, vEntry.ID");
        default: return QStringLiteral(" ORDER BY vEntry.BookDate, vEntry.ID");
        }
    }
    // Type 3 groups per project together with the person's short name, which its item column
    // shows.
    if (reportType == 3)
        return QStringLiteral(" GROUP BY Project.AccountCode, Project.ID, Project.AccountName, Person.PersonNameShort");
    switch (selType) {
    // Without the person in the grouping, type 2 shows it through FIRST() in its item columns.
    case AllProjects: return QStringLiteral(" GROUP BY Project.AccountCode, Project.ID, Project.AccountName");
    // Grouped by the column the statement shows.
    case Project:
        return QStringLiteral(" GROUP BY Project.AccountCode, Project.ID, Project.AccountName, vEntry.PersonNameShort");
    case PersonByProject:
    // Every grouping names each non-summed column that the item columns select.
    case PersonByEntry: return QStringLiteral(" GROUP BY Person.ID, Person.PersonNameShort,  Person.PersonNameFull");
    case Department: return QStringLiteral(" GROUP BY Department.ID, Department.DepartmentNameFull");
    case ProjectType: return QStringLiteral(" GROUP BY ProjectType.ID, ProjectType.ProjectTypeNameFull");
    case ChargeType:
        return QStringLiteral(" GROUP BY TypeCharges.ID, TypeCharges.TypeChargesCode, TypeCharges.TypeChargesName");
    case ExpenseType:
        return QStringLiteral(
            " GROUP BY TypeExpenses.ID, TypeExpenses.TypeExpensesCode, TypeExpenses.TypeExpensesName");
    default: return QString();
    }
}

} // namespace

QString SqlDatabasePath(const QString& path)
{
    return suite::sqlDatabasePath(path);
}

QString TRSql(int ReportType, bool WorkType, int SelType, const QString& SelectedItem, const value::Variant& DateFrom,
    const value::Variant& DateTo, const std::optional<QStringList>& EntryType, const value::Variant& Archive,
    const value::Variant& Proforma, const QString& SelectedProject)
{
    core::HandlerTrace(QStringLiteral("modReporting"), QStringLiteral("TRSql"),
        QStringLiteral("Parameters: ReportType=%1, WorkType=%2, SelType=%3, SelectedItem=%4")
            .arg(ReportType)
            .arg(value::CStr(value::Variant(WorkType)))
            .arg(SelType)
            .arg(SelectedItem));

    // The item condition comes first and is never empty, so each later filter can begin with " AND
    // ".
    QString condition = itemCondition(SelType, SelectedItem);
    const QString dates = foundation::SqlDateRange(QStringLiteral("vEntry.BookDate"), DateFrom, DateTo);
    // A date range that yields no text adds no condition.
    if (!dates.isEmpty())
        condition += QStringLiteral(" AND ") + dates;
    condition += flagCondition(Archive, "(vEntry.Archive=0)", "(vEntry.Archive<>0)");
    condition += flagCondition(Proforma, "(vEntry.ChargesType=0)", "(vEntry.ChargesType=-1)");
    // Both nullopt and an empty list mean every entry type. Each letter is quoted with single
    // quotes and compared with the first character of RecTypetext, so {"A","B"} gives "IN
    // ('A','B')".
    if (EntryType && !EntryType->isEmpty()) {
        QStringList letters;
        for (const QString& letter : *EntryType)
            letters << foundation::StrQuote(letter, QStringLiteral("'"));
        condition += QStringLiteral(" AND (Left(vEntry.RecTypetext,1) IN (") + letters.join(QLatin1Char(','))
            + QStringLiteral("))");
    }
    condition += projectCondition(SelectedProject);
    // The charge and expense codes keep only entries that carry that amount. Invoice keeps the
    // entries with neither.
    if (SelType == ChargeType)
        condition += QStringLiteral(" AND (vEntry.Charges <> 0)");
    else if (SelType == ExpenseType)
        condition += QStringLiteral(" AND (vEntry.Expenses <> 0)");
    else if (SelType == Invoice)
        condition += QStringLiteral(" AND (vEntry.Charges = 0) AND (vEntry.Expenses = 0)");

    // The pieces are joined without separators of their own: the item columns end with ", " and
    // the grouping begins with a space.
    const QString sql = QStringLiteral("SELECT ") + itemColumns(ReportType, SelType) + valueColumns(ReportType)
        + QStringLiteral(" FROM ") + joinOf(ReportType, SelType) + QStringLiteral(" WHERE (") + condition
        + QLatin1Char(')') + grouping(ReportType, SelType) + QLatin1Char(';');
    core::HandlerTrace(QStringLiteral("modReporting"), QStringLiteral("TRSql"), QStringLiteral("SQL=") + sql);
    return sql;
}

QString TRSqlEntries(const QString& idList)
{
    QList<qint64> ids;
    // Empty pieces are skipped, so "3,,5," gives the IDs 3 and 5. Any other text that is not a
    // number throws Error 13 before the statement is built.
    for (const QString& id : idList.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << checkedNumber(id).toLongLong();
    return suite::entryLinesOf(ids);
}

} // namespace views
