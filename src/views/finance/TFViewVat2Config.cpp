/*
 * Writes the VAT configuration sheet in one pass. On the first run Populate creates the sheet and
 * gives it the VAT page setup; every run rewrites the titles. It then walks the VAT engine's form
 * lines, loading each non-sum line's code to list its rate, text setting and accounts below the
 * line's caption. Prepare must run on the engine before its period is walked, and the one code
 * object is reloaded for each line. Refresh repopulates.
 */
#include "views/finance/TFViewVat2Config.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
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

// Font colours set directly on a cell; next takes -1 when the text keeps its colour.
constexpr int Green = 32768;
constexpr int Red = 255;
constexpr long FirstRow = 4;
// The one column the configuration writes.
constexpr int Text = 1;

} // namespace

core::ReportFrame TFViewVat2Config::Frame() const
{
    // The page (orientation, margins, footer) is the VAT sheets' (VatPageSetup). The title rows are
    // aligned at the top, a line below the title over A to G. No failure rule: the writer's errors
    // reach the command's error report.
    return {.printTitleRows = QStringLiteral("$1:$3"),
        .keepOrientation = true,
        .titles = {{.cell = QStringLiteral("A1"),
                       .kind = core::FrameTitle::Kind::Client,
                       .rowVerticalAlignment = xl::xlTop},
            {.cell = QStringLiteral("A2"),
                .text = QStringLiteral("Mehrwertsteuer Konfiguration"),
                .rowVerticalAlignment = xl::xlTop,
                .rowLine = {.firstColumn = 1, .lastColumn = 7, .line = core::RowLine::Below}}},
        .firstRow = FirstRow,
        .columns = {{.column = Text, .name = QStringLiteral("Caption, setting or account")}}};
}

void TFViewVat2Config::Populate()
{
    foundation::ScreenOff();
    const core::ReportFrame frame = Frame();
    if (!Sheet()) {
        // Only a new sheet gets the portrait VAT page setup and the height of its first two rows;
        // an existing sheet keeps its own.
        setSheet(core::FrameSheetNew(QStringLiteral("MWST Konfiguration"), frame));
        if (!Sheet())
            return;
        VatPageSetup(*Sheet(), xl::xlPortrait);
        Sheet()->Rows(QStringLiteral("$1:$2")).setRowHeight(15.75);
    }
    // Every population writes the titles again (their rows' alignment and line), over the rows' height.
    const auto sheet = Sheet();
    core::WriteFrameTitles(*sheet, frame);
    // Row 2 is set after the titles are written, so every run leaves it at height 30.
    sheet->Rows(2).setRowHeight(30);

    captureDatabaseName();
    auto& finance = value::Required(core::goFinanceEngine);
    const auto engine = finance.Vat();
    const auto code = value::Required(engine).Code();
    engine->Prepare();
    const auto period = engine->Period();
    period->MoveFirst(QString());
    const auto accountList = finance.Accounts();
    core::ReportRows rows(sheet, frame, mlRows);
    // A line ID of 0 or less ends the form, and a stopped writer ends the walk too.
    for (; period->LineID() > 0 && !rows.Stopped(); period->MoveNext()) {
        const int outline = int(period->OutlineLevel());
        // The next row of this line, with its outline level; a colour of the text from 0 on.
        const auto next = [&](const QString& text, int indent, bool bold, int colour) {
            if (!rows.NextRow())
                return;
            rows.SetRowOutlineLevel(outline);
            rows.SetQuoted(Text, text);
            rows.SetCellStyle(Text, {.bold = bold, .indent = indent});
            if (colour < 0)
                return;
            // The colour is set on the sheet's cell, so the buffered row is written out first.
            rows.Flush();
            sheet->Cells(int(rows.Row()), Text).Font().setColor(colour);
        };
        // The caption is indented one less than the line's level and keeps its colour.
        next(VatLineCaption(value::CStr(period->Code()), period->Caption()), int(period->Level()) - 1, false, -1);
        // Sum lines have no settings of their own, so only their caption is written.
        if (period->IsSum())
            continue;
        code->Load(QString::number(period->LineID()));
        const int level = code->Level();
        // A rate of 0 counts as missing: its caption turns red and no value line follows. A rate
        // of 0.081 gives a green caption and a value line of 8.10%.
        if (code->HasRate()) {
            const bool set = code->Rate() != 0;
            next(code->RateCaption(), level, true, set ? Green : Red);
            if (set)
                next(value::Format(value::Variant(code->Rate()), QStringLiteral("0.00%")), level + 1, true, Green);
        }
        if (code->HasSetting()) {
            // A setting with an empty value counts as missing and gets no value line.
            const bool set = !code->SettingValue().isEmpty();
            next(code->SettingCaption(), level, true, set ? Green : Red);
            if (set)
                next(code->SettingText(), level + 1, true, Green);
        }
        if (code->HasAccounts()) {
            const QList<int> accounts = code->Accounts();
            // An empty account list leaves the caption red; each listed ID must name an account in
            // the engine's list, or Required fails.
            next(code->AccountsCaption(), level, true, accounts.isEmpty() ? Red : Green);
            for (int id : accounts)
                next(value::Required(value::Required(accountList).Item(qint32(id))).DisplayName(), level + 1, true, Green);
        }
    }
    if (rows.Stopped())
        rows.WriteEscRow(Text);
    rows.Flush();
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
    // With 10 rows written, this clears rows 4 to 14 and leaves B4 selected.
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("B4"));
}

} // namespace views
