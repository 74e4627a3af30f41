#include "views/finance/TFViewVat2Report.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/VatCode.h"
#include "suite/engine/VatEngine.h"
#include "suite/engine/VatPeriod.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/finance/modVat2New.h"
#include "xl/Interior.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

const QString WholeFormat = QStringLiteral("#,##0;-#,##0;\"- \"");
const QString CentsFormat = QStringLiteral("#,##0.00;-#,##0.00;\"- \"");

} // namespace

void TFViewVat2Report::ColumnsFormat()
{
    const auto sheet = Sheet();
    const struct {
        const char* column;
        double width;
        const char* format;
    } columns[] = {{"A", 42, nullptr}, {"B", 9.8, "#,##0;-#,##0;"}, {"C", 14, "#,##0;-#,##0;"},
        {"D", 14, "0.0%;-0.0%;"}, {"E", 14, "#,##0.00;-#,##0.00;"}, {"F", 14, "#,##0.00;-#,##0.00;"},
        {"G", 14, "#,##0.00;-#,##0.00;"}};
    for (const auto& c : columns) {
        const xl::Range column = sheet->Columns(QString::fromLatin1(c.column));
        column.setColumnWidth(c.width);
        if (c.format)
            column.setNumberFormat(QString::fromLatin1(c.format));
    }
    sheet->Columns(QStringLiteral("B")).setHorizontalAlignment(xl::xlCenter);
}

void TFViewVat2Report::FormatBox(int r, long n)
{
    const auto sheet = Sheet();
    const auto range = [&](const char* first, const char* last) {
        return sheet->Range(QStringLiteral("%1%3:%2%3").arg(QLatin1String(first), QLatin1String(last)).arg(r));
    };
    const auto cell = [&](const char* column) { return sheet->Range(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(r)); };
    if (n >= 100 && n <= 299) {
        foundation::BordersSet(range("B", "C"), xl::xlContinuous, true, true);
        cell("C").Interior().setColor(65535);
        cell("C").setNumberFormat(WholeFormat);
    } else if (n >= 300 && n <= 398) {
        foundation::BordersSet(range("B", "C"), xl::xlContinuous, true, true);
        foundation::BordersSet(range("D", "G"), xl::xlContinuous, true, true);
        cell("C").Interior().setColor(65535);
        range("E", "F").Interior().setColor(12640511);
        cell("C").setNumberFormat(WholeFormat);
        range("E", "F").setNumberFormat(CentsFormat);
    } else if (n >= 400) {
        foundation::BordersSet(cell("B"));
        foundation::BordersSet(range("C", "G"));
        foundation::BordersSet(cell("F"));
        cell("F").Interior().setColor(n <= 499 ? 12648384 : 16777152);
        cell("F").setNumberFormat(CentsFormat);
    }
}

void TFViewVat2Report::Populate()
{
    foundation::ScreenOff();
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(
            QStringLiteral("MWST Abrechnung"), QString(), QStringLiteral("$1:$4"), value::Variant::missing(), true));
        if (!Sheet())
            return;
        VatPageSetup(*Sheet(), xl::xlLandscape);
    }
    const auto sheet = Sheet();
    sheet->Rows(QStringLiteral("$1:$2")).setRowHeight(15.75);
    sheet->Rows(QStringLiteral("$1:$2")).setVerticalAlignment(xl::xlTop);
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("A1")));
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("A2")), QStringLiteral("Mehrwertsteuer Abrechnung"));
    sheet->Range(QStringLiteral("G2")).setValue(QStringLiteral("'von ") + value::CStr(value::Variant(value::CDate(DateFrom)))
        + QStringLiteral(" bis ") + value::CStr(value::Variant(value::CDate(DateTo))));
    sheet->Range(QStringLiteral("G2")).setHorizontalAlignment(xl::xlRight);
    foundation::RangeFrame(sheet->Range(QStringLiteral("A3:G3")));
    foundation::RangeFrame(sheet->Range(QStringLiteral("A3")), QStringLiteral("MWST Rubrik"));
    foundation::RangeFrame(sheet->Range(QStringLiteral("B3")), QStringLiteral("MWST Code"), xl::xlCenter);
    const char* captions[] = {"Umsatz", "Steuersatz", "Steuer", "Gebucht", "Differenz"};
    for (int i = 0; i < 5; ++i)
        foundation::RangeFrame(sheet->Cells(3, 3 + i), QString::fromLatin1(captions[i]), xl::xlRight);
    ColumnsFormat();

    mlRowCount = -1;
    captureDatabaseName();
    const auto engine = value::Required(core::goFinanceEngine).Vat();
    value::Required(engine).Compute(DateFrom, DateTo, value::Variant());
    const auto code = engine->Code();
    engine->Prepare();
    const auto period = engine->Period();
    period->MoveFirst(QString());

    // The rows of each level's open group, and the cells of the closing balance.
    QStringList rowLists(21);
    QString balanceBase, balanceTarget, balanceDeductions;
    while (period->LineID() > 0) {
        const int outline = int(period->OutlineLevel());
        ++mlRowCount;
        const int r = int(mlRowCount) + 5;
        sheet->Rows(r).setOutlineLevel(outline);
        const QString lineCode = value::CStr(period->Code());
        const int level = int(period->Level());
        sheet->Cells(r, 1).setValue(QStringLiteral("'") + VatLineCaption(lineCode, period->Caption()));
        sheet->Cells(r, 1).setIndentLevel(level - 1);
        if (level < 0 || level > 20)
            throw value::Error(value::err::SubscriptOutOfRange);
        if (period->IsGroupStart()) {
            rowLists[level] = QString::number(r);
        } else if (level > 1) {
            const long box = VatCodeNumber(lineCode);
            if (box >= 100 && box != 399 && box != 479) {
                sheet->Cells(r, 2).setValue(qint32(box));
                FormatBox(r, box);
            }
            code->Load(QString::number(period->LineID()));
            const value::Currency turnover = code->Turnover();
            sheet->Cells(r, 3).setValue(box == 200 || !code->IsNegative() ? turnover : -turnover);
            sheet->Cells(r, 4).setValue(code->Rate());
            if (code->HasRate() && (code->HasAccounts() || code->IsComputed()))
                sheet->Cells(r, 5).setFormulaR1C1(QStringLiteral("=Round(2*RC[-2]*RC[-1],1)/2"));
            sheet->Cells(r, 6).setValue(code->Booked());
            if (code->HasRate())
                sheet->Cells(r, 7).setFormulaR1C1(QStringLiteral("=RC[-2]-RC[-1]"));
            const QString address = foundation::CellAddress(r, 3);
            if (code->IsBalanceBase())
                balanceBase = address;
            else if (code->InBalance() && code->IsComputed())
                balanceTarget = address;
            else if (code->InBalance())
                balanceDeductions += QLatin1Char('+') + address;
            if (period->IsSum()) {
                QString terms;
                for (const QString& entry : rowLists[level].split(QLatin1Char(';')))
                    terms += QStringLiteral("+R[-%1]C").arg(r - value::CLng(entry));
                if (code->IsNegative())
                    terms = QStringLiteral("-(") + terms + QLatin1Char(')');
                for (int column : {3, 5, 6, 7})
                    sheet->Cells(r, column).setFormulaR1C1(QLatin1Char('=') + terms);
            }
            rowLists[level - 1] += QLatin1Char(';') + QString::number(r);
        }
        period->MoveNext();
    }
    if (!balanceTarget.isEmpty() && !balanceBase.isEmpty() && !balanceDeductions.isEmpty())
        sheet->Range(balanceTarget).setFormula(QLatin1Char('=') + balanceBase + QStringLiteral("-(") + balanceDeductions + QLatin1Char(')'));
    sheet->Range(QStringLiteral("A1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewVat2Report::Refresh()
{
    refreshByPopulate();
}

void TFViewVat2Report::DeleteRows()
{
    deleteDataRows(6, mlRowCount + 6, QStringLiteral("B6"));
}

} // namespace views
