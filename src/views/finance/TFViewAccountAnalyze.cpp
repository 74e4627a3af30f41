#include "views/finance/TFViewAccountAnalyze.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/TextFunctions.h"
#include "foundation/XLUtils.h"
#include "platform/EventPump.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "value/Required.h"
#include "xl/Font.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

enum Column { Number = 1, Label };

// One layout step; its failure is ignored.
template <typename F> void ignoringErrors(F&& step)
{
    try {
        step();
    } catch (const value::Error&) {
        // A layout step that fails leaves the cell as the template has it.
    }
}

} // namespace

void TFViewAccountAnalyze::Populate()
{
    foundation::ScreenOff();
    PopulateForward();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewAccountAnalyze::PopulateForward()
{
    const QString name = SheetName.isEmpty() ? QStringLiteral("Inaktive Klienten") : SheetName;
    std::shared_ptr<xl::Worksheet> sheet;
    ignoringErrors([&] { sheet = foundation::ReportSheetNew(name, QString(), QStringLiteral("$1:$6")); });
    if (!sheet) {
        platform::eventPump().processEvents();
        return;
    }
    setSheet(sheet);
    ignoringErrors([&] { foundation::ClientTitleWrite(sheet->Range(QStringLiteral("A1"))); });
    ignoringErrors([&] {
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("A2")), QStringLiteral("Klientenkonten: ") + name);
    });
    ignoringErrors([&] {
        sheet->Range(QStringLiteral("A3")).setValue(Text);
        sheet->Range(QStringLiteral("A3")).Font().setItalic(true);
    });
    ignoringErrors([&] { sheet->Range(QStringLiteral("A5")).setValue(QStringLiteral("Nr")); });
    ignoringErrors([&] {
        const xl::Range numbers = sheet->Columns(QStringLiteral("A"));
        numbers.setColumnWidth(10);
        numbers.setHorizontalAlignment(xl::xlCenter);
        numbers.setVerticalAlignment(xl::xlCenter);
    });
    ignoringErrors([&] { sheet->Range(QStringLiteral("A1:A3")).setHorizontalAlignment(xl::xlGeneral); });
    ignoringErrors([&] {
        sheet->Range(QStringLiteral("B5")).setValue(QStringLiteral("Konto"));
        sheet->Columns(QStringLiteral("B")).setColumnWidth(70);
        sheet->Columns(QStringLiteral("B")).setWrapText(true);
    });
    ignoringErrors([&] { sheet->PageSetup().setOrientation(xl::xlPortrait); });
    ignoringErrors([&] { foundation::RangeFrame(sheet->Range(foundation::RangeAddressSized(5, 1, 1, 2))); });

    try {
        WriteAccountRows(sheet);
        platform::eventPump().processEvents();
        sheet->Range(QStringLiteral("A1")).Select();
    } catch (const value::Error& e) {
        platform::eventPump().processEvents();
        ui::MsgBox(e.description(), ui::style::Critical);
        platform::eventPump().processEvents();
        sheet->Range(QStringLiteral("A1")).Select();
    }
}

void TFViewAccountAnalyze::WriteAccountRows(const std::shared_ptr<xl::Worksheet>& sheet)
{
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    core::ReportRows rows(sheet, 7, mlRows);
    // An empty key keeps its number but gets no row.
    const QStringList entries = AccountsList.isEmpty() ? QStringList() : AccountsList.split(QLatin1Char(';'));
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty())
            continue;
        if (!rows.NextRow()) {
            rows.WriteEscRow(Label);
            return;
        }
        rows.Set(Number, i + 1);
        QString label;
        try {
            const auto account = accounts->Item(foundation::StrUnquote(entry.trimmed()));
            if (!account)
                throw value::Error(value::err::ObjectVariableNotSet);
            label = account->DisplayName();
        } catch (const value::Error& e) {
            label = entry + QStringLiteral(" Err: ") + e.description();
        }
        rows.SetQuoted(Label, label);
    }
    rows.SkipRows(1);
    rows.NextRow();
    rows.Set(Label, QStringLiteral("*** Ende der Liste ***"));
    rows.Flush();
}

} // namespace views
