#include "views/finance/TFViewVat2Config.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/VatCode.h"
#include "suite/engine/VatEngine.h"
#include "suite/engine/VatPeriod.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/modVat2New.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr int Green = 32768;
constexpr int Red = 255;

} // namespace

void TFViewVat2Config::Populate()
{
    foundation::ScreenOff();
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(
            QStringLiteral("MWST Konfiguration"), QString(), QStringLiteral("$1:$3"), value::Variant::missing(), true));
        if (!Sheet())
            return;
        VatPageSetup(*Sheet(), xl::xlPortrait);
        Sheet()->Rows(QStringLiteral("$1:$2")).setRowHeight(15.75);
        Sheet()->Rows(QStringLiteral("$1:$2")).setVerticalAlignment(xl::xlTop);
        foundation::BorderBottom(Sheet()->Range(QStringLiteral("A2:G2")));
    }
    const auto sheet = Sheet();
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("A1")));
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("A2")), QStringLiteral("Mehrwertsteuer Konfiguration"));
    sheet->Rows(2).setRowHeight(30);

    mlRowCount = 0;
    captureDatabaseName();
    auto& finance = value::Required(core::goFinanceEngine);
    const auto engine = finance.Vat();
    const auto code = value::Required(engine).Code();
    engine->Prepare();
    const auto period = engine->Period();
    period->MoveFirst(QString());
    const auto accountList = finance.Accounts();
    while (period->LineID() > 0) {
        const int outline = int(period->OutlineLevel());
        // The next row of this line, with its outline level.
        const auto next = [&](const QString& text, int indent, bool bold, int colour) {
            ++mlRowCount;
            const int r = int(mlRowCount) + 3;
            sheet->Rows(r).setOutlineLevel(outline);
            const xl::Range cell = sheet->Cells(r, 1);
            cell.setValue(QStringLiteral("'") + text);
            cell.setIndentLevel(indent);
            if (bold)
                cell.Font().setBold(true);
            if (colour >= 0)
                cell.Font().setColor(colour);
            return cell;
        };
        next(VatLineCaption(value::CStr(period->Code()), period->Caption()), int(period->Level()) - 1, false, -1);
        if (!period->IsSum()) {
            code->Load(QString::number(period->LineID()));
            const int level = code->Level();
            if (code->HasRate()) {
                const bool set = code->Rate() != 0;
                next(code->RateCaption(), level, true, set ? Green : Red);
                if (set)
                    next(value::Format(value::Variant(code->Rate()), QStringLiteral("0.00%")), level + 1, true, Green);
            }
            if (code->HasSetting()) {
                const bool set = !code->SettingValue().isEmpty();
                next(code->SettingCaption(), level, true, set ? Green : Red);
                if (set)
                    next(code->SettingText(), level + 1, true, Green);
            }
            if (code->HasAccounts()) {
                const QList<int> accounts = code->Accounts();
                next(code->AccountsCaption(), level, true, accounts.isEmpty() ? Red : Green);
                for (int id : accounts)
                    next(value::Required(value::Required(accountList).Item(qint32(id))).DisplayName(), level + 1, true, Green);
            }
        }
        period->MoveNext();
    }
    sheet->Range(QStringLiteral("A1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewVat2Config::Refresh()
{
    refreshByPopulate();
}

void TFViewVat2Config::DeleteRows()
{
    deleteDataRows(4, mlRowCount + 4, QStringLiteral("B4"));
}

} // namespace views
