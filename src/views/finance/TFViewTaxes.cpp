#include "views/finance/TFViewTaxes.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"

namespace views {

void TFViewTaxes::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    auto& engine = value::Required(core::goFinanceEngine);
    auto& db = value::Required(engine.Database());
    const auto taxes = db.OpenRecordset(QStringLiteral("SELECT Taxes.*, TaxHistories.* FROM Taxes INNER JOIN "
                                                       "TaxHistories ON Taxes.ID = TaxHistories.TaxID ORDER BY Code;"),
        jet::dbOpenSnapshot, jet::dbForwardOnly);
    if (taxes->Eof()) {
        ui::MsgBox(QStringLiteral("Keine Einträge vorhanden"), ui::style::Information, QStringLiteral("Steuersätze"));
        taxes->Close();
        foundation::ScreenOn();
        return;
    }
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(QStringLiteral("Steuersätze"), QStringLiteral("TFTaxes"), QStringLiteral("$1:$3")));
        if (!Sheet()) {
            taxes->Close();
            foundation::ScreenOn();
            return;
        }
    }
    const auto sheet = Sheet();
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("B1")));
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("A2")), QStringLiteral("Steuersätze"));
    const auto accountList = engine.Accounts();
    long k = 0;
    const auto line = [&](int level, bool bold) {
        const int r = int(4 + k);
        sheet->Rows(r).setOutlineLevel(level);
        sheet->Rows(r).Font().setBold(bold);
        ++k;
        return r;
    };
    for (; !taxes->Eof(); taxes->MoveNext()) {
        const auto field = [&taxes](const char* name) { return taxes->Fields(name).Value(); };
        const value::Variant id = field("Taxes.ID");
        const auto account = value::Required(value::Required(accountList).Item(qint32(value::CLng(field("AccountID")))));
        const QString code = QStringLiteral("'") + account.Code();
        const QString name = QStringLiteral("'") + account.Name();
        const QString kind = field("IsNetAmount").boolValue() ? QStringLiteral("netto") : QStringLiteral("brutto");
        const QString description = QStringLiteral("'") + value::CStr(field("Description"));
        const auto block = [&](int r, bool withDescription) {
            sheet->Cells(r, 1).setValue(id);
            sheet->Cells(r, 2).setValue(field("Code"));
            if (withDescription)
                sheet->Cells(r, 7).setValue(description);
        };
        // The rate of this history record; Taxes.Rate is only the rate in force now.
        const auto taxLine = [&](int r) {
            sheet->Cells(r, 3).setValue(field("HistoryRate"));
            sheet->Cells(r, 4).setValue(code);
            sheet->Cells(r, 6).setValue(kind);
        };
        block(line(1, true), true);
        const int accountRow = line(2, false);
        block(accountRow, false);
        taxLine(accountRow);
        sheet->Cells(accountRow, 7).setValue(name);
        const auto carrying = db.OpenRecordset(QStringLiteral("SELECT * FROM Accounts WHERE (TaxID = ")
            + QString::number(value::CLng(id)) + QStringLiteral(") ORDER BY Code;"));
        if (!carrying->Bof()) {
            for (; !carrying->Eof(); carrying->MoveNext()) {
                const int r = line(2, false);
                sheet->Cells(r, 1).setValue(carrying->Fields("TaxID").Value());
                sheet->Cells(r, 2).setValue(field("Code"));
                sheet->Cells(r, 5).setValue(QStringLiteral("'") + value::CStr(carrying->Fields("Code").Value()));
                sheet->Cells(r, 6).setValue(
                    carrying->Fields("TaxCanChoose").Value().boolValue() ? QStringLiteral("frei") : QString());
                sheet->Cells(r, 7).setValue(QStringLiteral("'") + value::CStr(carrying->Fields("Name").Value()));
            }
        }
        carrying->Close();
        const int closing = line(1, true);
        block(closing, true);
        taxLine(closing);
    }
    taxes->Close();
    sheet->Outline().ShowLevels(1);
    mlRows = k;
    sheet->Range(QStringLiteral("B1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewTaxes::Refresh()
{
    refreshByPopulate();
}

void TFViewTaxes::DeleteRows()
{
    deleteDataRows(4, mlRows + 3, QStringLiteral("A1"));
}

long TFViewTaxes::GetPerID()
{
    ui::MsgBox(QStringLiteral("Methode nicht verfügbar!"), ui::style::OKOnly, QString());
    return 0;
}

long TFViewTaxes::ItemOfRow(long row) const
{
    if (row < 4 || row > 3 + mlRows)
        return -1;
    try {
        const value::Variant id = Sheet()->Cells(int(row), 1).Value();
        return id.hasValue() && value::IsNumeric(id) ? value::CLng(id) : 0;
    } catch (...) {
        return 0;
    }
}

QList<core::PopupRow> TFViewTaxes::PopupRows(long)
{
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, activeItem() > 0, [this] {
                 if (activeItem() > 0)
                     value::Required(core::goSuiteInterface).TaxesEdit();
             }}};
}

} // namespace views
