/*
 * Writes the client list as an outline from a single query, ordered by client name and then
 * account code. The writer groups consecutive records that share a client ID into a client row,
 * its project rows and a summary row written after them. ItemOfRow reads the hidden ID columns
 * back from the sheet. The double-click handler and the popup pass the signed key it returns to
 * the client editor or the project editor.
 */
#include "views/reporting/TRViewClients.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/CodeTableEditor.h"
#include "suite/reporting/ProjectEditor.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/reporting/TRRun.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// The RIGHT JOIN keeps projects that have no client; their client fields are Null, which
// TRFieldLong reads as ID 0, so they group together.
const QString Query = QStringLiteral(
    "SELECT Client.*, Project.* FROM Client RIGHT JOIN Project ON Client.ID = Project.ClientID ORDER BY "
    "Client.KeyName,Project.AccountCode;");

QString clientName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("(ohne Klient)") : name;
}

// Gives 0 for an empty cell and for one that cannot be converted, instead of raising an error.
long cellLong(const xl::Worksheet& sheet, int row, int column)
{
    const value::Variant v = sheet.cellValue(row, column);
    try {
        return v.isEmpty() ? 0 : long(value::CLng(v));
    } catch (const value::Error&) {
        return 0;
    }
}

} // namespace

core::ReportFrame TRViewClients::Frame() const
{
    return {.templateKey = QStringLiteral("TRClients"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .orientation = xl::xlPortrait,
        .titles = {core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), Topic()),
            core::FrameTitle::line(QStringLiteral("C3"), QStringLiteral("Alle Einträge"))},
        .firstRow = FirstRow,
        .columns = {{.column = ClientId, .name = QStringLiteral("Client.ID"), .caption = QStringLiteral("ClientID"), .hidden = true},
            {.column = ProjectId, .name = QStringLiteral("Project.ID"), .caption = QStringLiteral("ProjectID"), .hidden = true},
            {.column = Number, .name = QStringLiteral("Number"), .caption = QStringLiteral("Geschäfte"),
                .style = {.numberFormat = QStringLiteral("0"), .horizontalAlignment = xl::xlRight}},
            {.column = Name, .name = QStringLiteral("KeyName"), .caption = QStringLiteral("Klient / Geschäfte"),
                .style = {.wrapText = true}}}};
}

QString TRViewClients::listQuery() const
{
    return Query;
}

void TRViewClients::closeRows()
{
    Sheet()->Outline().ShowLevels(1);
}

void TRViewClients::writeRows(jet::Recordset& rs)
{
    auto& clientId = rs.Fields("Client.ID");
    auto& keyName = rs.Fields("KeyName");
    auto& projectId = rs.Fields("Project.ID");
    // Seeds the group from the first record, so the loop does not close a group before anything is
    // written; PopulateForward has already dropped an empty result, so that record exists.
    long currentClient = TRFieldLong(clientId);
    QString currentName = TRFieldText(keyName);
    long projects = 0;
    long clientRow = 0;
    core::ReportRows rows(Sheet(), Frame(), mlRows, frameWrite());
    // MoveNext runs only at the end of each pass, so one record can close the previous group and
    // then open its own client's group.
    for (;; rs.MoveNext()) {
        if (rs.Eof() || TRFieldLong(clientId) != currentClient) {
            // Closes a group. For example, a client row at 5 and project rows at 6 and 7 get the
            // summary at 8; rows 5:7 go to level 2 and the summary shows the count 2.
            if (projects > 0) {
                // A refused row means the writer stopped, so the loop ends and the escape row
                // below marks the cut.
                if (!rows.NextRow())
                    break;
                // The client row and its project rows go one level down, under the summary row.
                Sheet()->Rows(QStringLiteral("%1:%2").arg(clientRow).arg(rows.Row() - 1)).setOutlineLevel(2);
                rows.Set(ClientId, qint32(currentClient));
                rows.Set(Number, qint32(projects));
                rows.SetEntry(Name, clientName(currentName));
            }
            if (rs.Eof())
                break;
            currentClient = TRFieldLong(clientId);
            currentName = TRFieldText(keyName);
            projects = 0;
        }
        if (projects == 0) {
            if (!rows.NextRow())
                break;
            clientRow = rows.Row();
            rows.Set(ClientId, qint32(TRFieldLong(clientId)));
            rows.SetEntry(Name, clientName(TRFieldText(keyName)));
        }
        // Counted before the project row is written, so each project's Number is its position
        // within its client, starting at 1.
        ++projects;
        if (!projectId.Value().isNull()) {
            if (!rows.NextRow())
                break;
            rows.Set(ClientId, qint32(TRFieldLong(clientId)));
            rows.Set(ProjectId, qint32(TRFieldLong(projectId)));
            rows.Set(Number, qint32(projects));
            rows.SetWrapped(Name,
                QStringLiteral("-    ") + TRFieldText(rs.Fields("AccountCode")) + QLatin1Char(' ')
                    + TRFieldText(rs.Fields("AccountName")),
                true);
        }
    }
    // A stopped writer gets its escape row in the column after the name.
    if (rows.Stopped())
        rows.WriteEscRow(EscColumn);
    rows.Flush();
}

long TRViewClients::ItemOfRow(long row) const
{
    if (row < FirstRow || row > FirstRow + mlRows - 1)
        return -1;
    const long project = cellLong(*Sheet(), int(row), ProjectId);
    // A project ID wins over the client ID and is negated, so the sign picks the editor. For
    // example, project 12 gives -12, and a client or summary row of client 3 gives 3.
    return project != 0 ? -project : cellLong(*Sheet(), int(row), ClientId);
}

void TRViewClients::EditItem(long key)
{
    auto& module = value::Required(core::goReportingModule);
    bool changed = false;
    // Key 0 opens nothing.
    if (key > 0)
        module.ClientEditor()->Edit(key);
    else if (key < 0)
        module.ProjectEditor()->Edit(-key, changed);
}

void TRViewClients::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    // Cleared first, so the sheet's own double-click handling goes on unless an item is edited
    // here.
    Cancel = false;
    if (!CanRefresh())
        return;
    const long row = Sheet()->activeRow();
    if (row < FirstRow || row > FirstRow + mlRows - 1)
        return;
    if (const long key = activeItem(); key != 0) {
        EditItem(key);
        Cancel = true;
    }
}

QList<core::PopupRow> TRViewClients::PopupRows(long)
{
    // Edit and Delete are enabled only on client and summary rows; project rows are edited by
    // double-click.
    const bool client = activeItem() > 0;
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, client, [this] { EditItem(activeItem()); }},
        {QStringLiteral("Neu..."), QStringLiteral("New"), 6206, true,
            [] {
                long id = 0;
                value::Required(core::goReportingModule).ClientEditor()->New(value::Variant::missing(), id);
            }},
        {QStringLiteral("Löschen..."), QStringLiteral("Del"), 6607, client,
            [this] {
                // The key is read again when the entry is chosen, so Delete never passes a project
                // key or 0 to the client editor.
                if (const long client = activeItem(); client > 0)
                    value::Required(core::goReportingModule).ClientEditor()->Delete(client);
            }},
    };
}

} // namespace views
