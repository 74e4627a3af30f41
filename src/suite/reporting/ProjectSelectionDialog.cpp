/*
 * Asks which projects to list and how to group and sort them, starting from the defaults at each
 * showing. From the answers, Show sets the group names from Groupings and builds one SELECT
 * joining projects with person, department, project type and the Finance accounts. It also writes
 * a description of the same choices. Callers read these members only when Canceled() is false.
 */
#include "suite/reporting/ProjectSelectionDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/reporting/EntryLines.h"

namespace suite {

namespace {

// Per grouping: the table whose name prefixes the project's key column, its caption, and the text
// for projects without one.
struct Grouping {
    const char* table;
    const char* caption;
    const char* none;
};

// The position matches the Group choice value 0 to 3; entry 0 is empty, so GroupTable stays "" and
// no group key enters the ORDER BY.
const Grouping Groupings[] = {
    {"", "", ""},
    {"Person", "Person", "(keine Person)"},
    {"Department", "Abteilung", "(keine Abteilung)"},
    {"ProjectType", "Geschäftsart", "(keine Geschäftsart)"},
};

} // namespace

void ProjectSelectionDialog::Show()
{
    requiredPath(m_path);
    DialogForm form(QStringLiteral("ProjectSelection"), QStringLiteral("Geschäfte auswählen"));
    FormField& group = form.add(QStringLiteral("Group"), QStringLiteral("Gruppieren nach"), FieldKind::Choice, 0);
    group.choices = {{0, QStringLiteral("Keine Gruppierung")}, {1, QStringLiteral("Person")},
        {2, QStringLiteral("Abteilung")}, {3, QStringLiteral("Geschäftsart")}};
    const QList<std::pair<value::Variant, QString>> clientChoices {{0, QStringLiteral("Alle Geschäfte")},
        {1, QStringLiteral("Nur mit Klient")}, {2, QStringLiteral("Nur ohne Klient")}};
    form.add(QStringLiteral("Clients"), QStringLiteral("Klienten"), FieldKind::Choice, 0).choices = clientChoices;
    form.add(QStringLiteral("WithArchived"), QStringLiteral("Archivierte Geschäfte auch"), FieldKind::Boolean, false);
    form.add(QStringLiteral("SortName"), QStringLiteral("Nach Name sortieren"), FieldKind::Boolean, false);
    m_canceled = true;
    if (!askForm(form))
        return;

    // The choice value indexes the array directly, so it must be one of the four offered values.
    const Grouping& g = Groupings[form.value(QStringLiteral("Group")).integralValue()];
    m_groupTable = QString::fromLatin1(g.table);
    m_groupCaption = QString::fromUtf8(g.caption);
    m_groupNoneText = QString::fromUtf8(g.none);
    const qint64 clientMode = form.value(QStringLiteral("Clients")).integralValue();
    const bool withArchived = form.value(QStringLiteral("WithArchived")).boolValue();
    const bool byName = form.value(QStringLiteral("SortName")).boolValue();

    QStringList conditions;
    // Mode 1 keeps projects with a ClientID above 0; mode 2 keeps those with ClientID exactly 0.
    if (clientMode == 1)
        conditions << QStringLiteral("(Project.ClientID > 0)");
    else if (clientMode == 2)
        conditions << QStringLiteral("(Project.ClientID = 0)");
    if (!withArchived)
        conditions << QStringLiteral("(Project.ProjectArchive = 0)");
    // With no Finance year open, an empty subquery with a Code column stands in for Accounts, so
    // the join stays valid and every Code is Null.
    const QString finance = m_financePath ? m_financePath() : QString();
    const QString accounts = finance.isEmpty()
        ? QStringLiteral("(SELECT Project.AccountCode AS Code FROM Project WHERE FALSE) AS Accounts")
        : sqlDatabasePath(finance) + QStringLiteral(".Accounts");
    // For example, grouping by Department and sorting by name gives "ORDER BY
    // Project.DepartmentID, Project.AccountName".
    QStringList order;
    if (!m_groupTable.isEmpty())
        order << QStringLiteral("Project.") + m_groupTable + QStringLiteral("ID");
    order << (byName ? QStringLiteral("Project.AccountName") : QStringLiteral("Project.AccountCode"));
    m_sql
        = QStringLiteral("SELECT Project.*, Person.PersonNameFull, Department.DepartmentNameFull, "
                         "ProjectType.ProjectTypeNameFull, Accounts.Code FROM (((Project LEFT JOIN Person ON "
                         "Project.PersonID = Person.ID) LEFT JOIN Department ON Project.DepartmentID = Department.ID) "
                         "LEFT JOIN ProjectType ON Project.ProjectTypeID = ProjectType.ID) LEFT JOIN ")
        + accounts + QStringLiteral(" ON Project.AccountCode = Accounts.Code")
        + (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")))
        + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + QLatin1Char(';');

    // The list position equals the mode value. For example, mode 2 grouped by Person without
    // archived projects reads "Nur ohne Klient, nach Person, ohne archivierte".
    QStringList parts {clientChoices.value(int(clientMode)).second};
    if (!m_groupTable.isEmpty())
        parts << QStringLiteral("nach ") + m_groupCaption;
    if (!withArchived)
        parts << QStringLiteral("ohne archivierte");
    m_description = parts.join(QStringLiteral(", "));
    m_canceled = false;
}

} // namespace suite
