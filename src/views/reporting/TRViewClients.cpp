#include "views/reporting/TRViewClients.h"

#include "core/Globals.h"
#include "foundation/Keyboard.h"
#include "foundation/ReportSheet.h"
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
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

const QString Query = QStringLiteral(
    "SELECT Client.*, Project.* FROM Client RIGHT JOIN Project ON Client.ID = Project.ClientID ORDER BY "
    "Client.KeyName,Project.AccountCode;");

QString clientName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("(ohne Klient)") : name;
}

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

void TRViewClients::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void TRViewClients::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TRViewClients::DeleteRows()
{
    deleteDataRows(FirstRow, mlRowCount + FirstRow, QStringLiteral("C5"));
}

void TRViewClients::PopulateForward()
{
    const std::shared_ptr<jet::Recordset> rs = TROpenQuery(
        QStringLiteral("TRViewClients"), [] { return Query; }, Sheet());
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        value::ErrorsIgnored([&] { Sheet()->Range(QStringLiteral("C1")).Activate(); });
        ui::MsgBox(QStringLiteral("Keine solchen -Einträge vorhanden!"), ui::style::Information, Topic());
        platform::eventPump().processEvents();
        return;
    }
    platform::eventPump().processEvents();
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(Topic(), QStringLiteral("TRClients"), QStringLiteral("$1:$4")));
        if (!Sheet()) {
            rs->Close();
            return;
        }
        foundation::ClientTitleWrite(Sheet()->Range(QStringLiteral("C1")));
        foundation::TitleRowWrite(Sheet()->Range(QStringLiteral("C2")), Topic());
        foundation::TitleRowWrite(Sheet()->Range(QStringLiteral("C3")), QStringLiteral("Alle Einträge"));
        Sheet()->PageSetup().setOrientation(xl::xlPortrait);
    }
    const auto sheet = Sheet();
    try {
        const char* const captions[] = {"ClientID", "ProjectID", "Geschäfte", "Klient / Geschäfte"};
        for (int column = 1; column <= 4; ++column)
            sheet->Cells(4, column).setValue(QString::fromUtf8(captions[column - 1]));
        long rows = 0;
        platform::eventPump().processEvents();
        auto& clientId = rs->Fields("Client.ID");
        auto& keyName = rs->Fields("KeyName");
        long currentClient = TRFieldLong(clientId);
        QString currentName = TRFieldText(keyName);
        long projects = 0;
        for (;;) {
            const auto next = [&]() { return int(FirstRow + rows); };
            if (foundation::EscapePressed()) {
                sheet->Cells(next(), 5).setValue(QStringLiteral("*** mit ESC unterbrochen ***"));
                ++rows;
                break;
            }
            if (rs->Eof() || TRFieldLong(clientId) != currentClient) {
                if (projects > 0) {
                    sheet->Rows(QStringLiteral("%1:%2").arg(next() - 1 - projects).arg(next() - 1)).setOutlineLevel(2);
                    sheet->Cells(next(), 1).setValue(qint32(currentClient));
                    sheet->Cells(next(), 3).setValue(qint32(projects));
                    sheet->Cells(next(), 4).setValue(clientName(currentName));
                    ++rows;
                }
                if (rs->Eof())
                    break;
                currentClient = TRFieldLong(clientId);
                currentName = TRFieldText(keyName);
                projects = 0;
            }
            if (projects == 0) {
                sheet->Cells(next(), 1).setValue(qint32(TRFieldLong(clientId)));
                sheet->Cells(next(), 4).setValue(clientName(TRFieldText(keyName)));
                ++rows;
            }
            ++projects;
            if (!rs->Fields("Project.ID").Value().isNull()) {
                sheet->Cells(next(), 1).setValue(qint32(TRFieldLong(clientId)));
                sheet->Cells(next(), 2).setValue(qint32(TRFieldLong(rs->Fields("Project.ID"))));
                sheet->Cells(next(), 3).setValue(qint32(projects));
                sheet->Cells(next(), 4).setWrapText(true);
                sheet->Cells(next(), 4).setValue(QStringLiteral("'-    ") + TRFieldText(rs->Fields("AccountCode"))
                    + QLatin1Char(' ') + TRFieldText(rs->Fields("AccountName")));
                ++rows;
            }
            rs->MoveNext();
        }
        mlRowCount = rows - 1;
        sheet->Range(QStringLiteral("C1")).Select();
        sheet->Outline().ShowLevels(1);
        Sheet_Activate();
        rs->Close();
        platform::eventPump().processEvents();
    } catch (...) {
        TRWriteFailed(*rs);
    }
}

long TRViewClients::ItemOfRow(long row) const
{
    if (row < FirstRow || row > mlRowCount + FirstRow)
        return -1;
    const long project = cellLong(*Sheet(), int(row), 2);
    return project != 0 ? -project : cellLong(*Sheet(), int(row), 1);
}

void TRViewClients::EditItem(long key)
{
    auto& module = value::Required(core::goReportingModule);
    bool changed = false;
    if (key > 0)
        module.ClientEditor()->Edit(key);
    else if (key < 0)
        module.ProjectEditor()->Edit(-key, changed);
}

void TRViewClients::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    Cancel = false;
    if (!CanRefresh())
        return;
    const long row = Sheet()->activeRow();
    if (row < FirstRow || row > mlRowCount + FirstRow)
        return;
    if (const long key = activeItem(); key != 0) {
        EditItem(key);
        Cancel = true;
    }
}

QList<core::PopupRow> TRViewClients::PopupRows(long)
{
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
                if (const long client = activeItem(); client > 0)
                    value::Required(core::goReportingModule).ClientEditor()->Delete(client);
            }},
    };
}

} // namespace views
