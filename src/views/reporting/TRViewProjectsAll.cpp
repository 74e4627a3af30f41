#include "views/reporting/TRViewProjectsAll.h"

#include "core/Globals.h"
#include "foundation/Keyboard.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/ProjectEditor.h"
#include "suite/reporting/ProjectSelectionDialog.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/reporting/ReportingLaunchers.h"
#include "views/reporting/TRRun.h"
#include "views/reporting/modReporting1.h"
#include "xl/Application.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

struct ListColumn {
    const char* caption;
    double width;
};

const ListColumn Columns[] = {{"Konto", 8}, {"Name", 40}, {"Person", 14}, {"Abteilung", 14}, {"Geschäftsart", 14},
    {"Eröffnung", 8}, {"Abschluss", 8}, {"Rechnung", 8}, {"Klie", 4}, {"Fibu", 4}};

// The field of that name, or of the other one (the result names the client column by its table
// only where two tables have one).
jet::Field& eitherField(jet::Recordset& rs, const char* qualified, const char* bare)
{
    auto& fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).Name() == QLatin1String(qualified))
            return fields.Item(i);
    return fields.Item(bare);
}

} // namespace

void TRViewProjectsAll::Populate()
{
    populateWith([this] {
        if (WriteProjects())
            Sheet_Activate();
    });
}

void TRViewProjectsAll::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TRViewProjectsAll::DeleteRows()
{
    deleteDataRows(FirstRow, mlRowCount + FirstRow + 1, QStringLiteral("C5"));
}

bool TRViewProjectsAll::WriteProjects()
{
    auto& module = value::Required(core::goReportingModule);
    const auto dialog = module.ProjectSelectionDialog();
    dialog->Show();
    if (dialog->Canceled())
        return false;
    const QString description = dialog->Description();
    const QString groupTable = dialog->GroupTable();
    const QString groupCaption = dialog->GroupCaption();
    const QString groupNone = dialog->GroupNoneText();
    const QString sql = dialog->SQL();
    foundation::ScreenOn();
    foundation::ScreenOff();

    // A query that does not open is told as such ("SQL-Fehler: "), not as an empty list.
    const std::shared_ptr<jet::Recordset> rs = TROpenQuery(
        QStringLiteral("TRViewProjectsAll"), [&] { return sql; }, Sheet());
    const auto finish = [&] {
        if (rs)
            value::ErrorsIgnored([&] { rs->Close(); });
        platform::eventPump().processEvents();
        if (Sheet())
            Sheet()->Range(QStringLiteral("C1")).Select();
        return true;
    };
    if (!rs)
        return finish();
    if (rs->Eof()) {
        ui::MsgBox(
            QStringLiteral("Keine solchen Einträge vorhanden"), ui::style::Information, QStringLiteral("Geschäfte"));
        return finish();
    }
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(QStringLiteral("Geschäftsliste"), QString(), QStringLiteral("$1:$4")));
        if (!Sheet())
            return finish();
        const auto sheet = Sheet();
        foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), QStringLiteral("Liste der Geschäfte"));
        const xl::Range title = sheet->Range(QStringLiteral("C3:L3"));
        title.Merge();
        title.setHorizontalAlignment(xl::xlLeft);
        title.setVerticalAlignment(xl::xlTop);
        title.setRowHeight(30);
        title.setWrapText(true);
        sheet->PageSetup().setOrientation(xl::xlLandscape);
        sheet->Columns(QStringLiteral("$A:$B")).setHidden(true);
        sheet->Cells(4, 1).setValue(QStringLiteral("ID"));
        sheet->Cells(4, 2).setValue(QStringLiteral("Konto"));
        for (int i = 0; i < 10; ++i) {
            const xl::Range caption = sheet->Cells(4, 3 + i);
            sheet->Columns(3 + i).setColumnWidth(Columns[i].width);
            foundation::RangeFrame(caption, QString::fromUtf8(Columns[i].caption),
                i >= 8 ? value::Variant(xl::xlCenter) : value::Variant::missing());
        }
    }
    const auto sheet = Sheet();
    sheet->Range(QStringLiteral("C3")).setValue(description);

    try {
        long rows = 0;
        const bool grouping = !groupTable.isEmpty();
        long inGroup = 0;
        long previousKey = -1;
        QString previousName;
        platform::eventPump().processEvents();
        for (;;) {
            const auto next = [&] { return int(FirstRow + rows); };
            if (foundation::EscapePressed()) {
                sheet->Cells(next(), 5).setValue(QStringLiteral("*** mit ESC unterbrochen ***"));
                ++rows;
                break;
            }
            if (!grouping && rs->Eof())
                break;
            if (grouping) {
                const long key = rs->Eof() ? -1 : TRFieldLong(rs->Fields(groupTable + QStringLiteral("ID")));
                QString name;
                if (!rs->Eof()) {
                    name = TRFieldText(rs->Fields(groupTable + QStringLiteral("NameFull")));
                    if (key == 0)
                        name = groupNone;
                    else if (name.isEmpty())
                        name = QStringLiteral("(%1=%2)").arg(groupCaption).arg(key);
                }
                if (key != previousKey) {
                    if (previousKey != -1) {
                        sheet->Rows(next()).Font().setBold(true);
                        sheet->Cells(next(), 3).setValue(qint32(inGroup));
                        sheet->Cells(next(), 4).setValue(groupCaption + QStringLiteral(": ") + previousName);
                        sheet->Rows(next()).setOutlineLevel(1);
                        ++rows;
                    }
                    if (rs->Eof())
                        break;
                    sheet->Cells(next(), 4).setValue(groupCaption + QStringLiteral(": ") + name);
                    sheet->Rows(next()).setOutlineLevel(2);
                    ++rows;
                    inGroup = 0;
                }
                sheet->Rows(next()).setOutlineLevel(2);
                ++inGroup;
                previousKey = key;
                previousName = name;
            }
            const int row = next();
            const auto text = [&](const char* field) { return QStringLiteral("'") + TRFieldText(rs->Fields(field)); };
            sheet->Cells(row, 1).setValue(eitherField(*rs, "Project.ID", "ID").Value());
            sheet->Cells(row, 2).setValue(text("AccountCode"));
            sheet->Cells(row, 3).setValue(text("AccountCode"));
            sheet->Cells(row, 4).setWrapText(true);
            sheet->Cells(row, 4).setValue(text("AccountName"));
            sheet->Cells(row, 5).setValue(text("PersonNameFull"));
            sheet->Cells(row, 6).setValue(text("DepartmentNameFull"));
            sheet->Cells(row, 7).setValue(text("ProjectTypeNameFull"));
            const char* dates[] = {"DateBegin", "DateEnd", "DateBilled"};
            for (int i = 0; i < 3; ++i)
                foundation::CellWrite(
                    sheet->Cells(row, 8 + i), rs->Fields(dates[i]).Value(), QStringLiteral("dd/mm/yy"), xl::xlLeft);
            const long client = TRFieldLong(eitherField(*rs, "Project.ClientID", "ClientID"));
            foundation::CellWrite(sheet->Cells(row, 11), client > 0 ? QStringLiteral("X") : QString(),
                QStringLiteral("dd/mm/yy"), xl::xlCenter);
            foundation::CellWrite(sheet->Cells(row, 12),
                TRFieldText(rs->Fields("Code")).isEmpty() ? QString() : QStringLiteral("X"), QStringLiteral("dd/mm/yy"),
                xl::xlCenter);
            ++rows;
            rs->MoveNext();
        }
        if (grouping)
            sheet->Outline().ShowLevels(1);
        foundation::BorderBottomDouble(
            sheet->Range(sheet->Cells(int(FirstRow + rows - 1), 3), sheet->Cells(int(FirstRow + rows - 1), 12)));
        mlRowCount = rows - 1;
    } catch (...) {
        const QString message = value::CaughtErrorDescription();
        platform::eventPump().processEvents();
        ui::MsgBox(message, ui::style::Critical);
    }
    return finish();
}

long TRViewProjectsAll::ItemOfRow(long row) const
{
    if (row < FirstRow || row > mlRowCount + FirstRow)
        return -1;
    const value::Variant id = Sheet()->cellValue(int(row), 1);
    return id.isNumber() ? long(value::CLng(id)) : 0;
}

QString TRViewProjectsAll::GetAccountCode() const
{
    const long row = Sheet() ? Sheet()->activeRow() : 0;
    if (row < FirstRow || row > mlRowCount + FirstRow)
        return QString();
    QString code;
    value::ErrorsIgnored([&] {
        const value::Variant v = Sheet()->cellValue(int(row), 2);
        const QString text = v.isEmpty() ? QString() : value::CStr(v);
        if (!text.isEmpty() && value::Required(value::Required(core::goFinanceEngine).Accounts()).Exists(text))
            code = text;
    });
    return code;
}

void TRViewProjectsAll::EditItem(long id)
{
    if (id <= 0)
        return;
    bool changed = false;
    value::Required(core::goReportingModule).ProjectEditor()->Edit(id, changed);
}

void TRViewProjectsAll::ShowAccountStatement(const QString& code)
{
    std::shared_ptr<suite::EngineAccount> account;
    value::ErrorsIgnored([&] { account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(code); });
    platform::eventPump().processEvents();
    if (!account) {
        ui::Beep();
        return;
    }
    core::StatementRequest request;
    request.StatementType = 1;
    request.Account = account;
    views::WriteAccountStatement(request);
}

void TRViewProjectsAll::ShowFeeSheet(const QString& code)
{
    platform::eventPump().processEvents();
    // The fee sheet of a project covers its normal and proforma entries alike (Proforma Null).
    TRRun run;
    run.SelType = selcode::Project;
    run.SelectedItem = code;
    run.SelectedName = code;
    run.Archive = value::Variant(false);
    views::TRWriteEntries(1, run);
}

QList<core::PopupRow> TRViewProjectsAll::PopupRows(long)
{
    const bool account = !GetAccountCode().isEmpty();
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, activeItem() > 0,
            [this] { EditItem(activeItem()); }},
        {QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 0, account,
            [this] { ShowAccountStatement(GetAccountCode()); }},
        {QStringLiteral("Gebührenblatt..."), QStringLiteral("Report"), 0, account,
            [this] { ShowFeeSheet(GetAccountCode()); }},
    };
}

} // namespace views
