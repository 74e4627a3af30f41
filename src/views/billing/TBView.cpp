#include "views/billing/TBView.h"

#include "core/Globals.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/BillingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

void TBView::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    PopulateForward();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TBView::Refresh()
{
    refreshWith([this] { Populate(); });
}

std::shared_ptr<jet::Recordset> TBView::OpenRows(const QString& sql)
{
    return OpenQuery([&sql] { return sql; },
        {.errorIcon = ui::style::Critical,
            .errorTitle = Topic(),
            .empty = core::ViewMessage {QStringLiteral("Keine solchen Einträge vorhanden"), Topic()}},
        Sheet());
}

long TBView::ItemIdOf(long row, long firstRow, long lastRow) const
{
    if (!Sheet() || row < firstRow || row > lastRow)
        return -1;
    const value::Variant id = Sheet()->Cells(int(row), 2).Value();
    if (!value::IsNumeric(id))
        return 0;
    const double number = value::CDbl(id);
    return number >= -2147483648.0 && number <= 2147483647.0 ? value::CLng(id) : 0;
}

void TBView::TellWriterError()
{
    platform::eventPump().processEvents();
    ui::MsgBox(value::CaughtErrorDescription(), ui::style::Critical);
}

bool TBView::MakeSheet(const QString& name, const QString& printTitleRows)
{
    setSheet(foundation::ReportSheetNew(name, QString(), printTitleRows));
    if (!Sheet())
        return false;
    Sheet()->PageSetup().setOrientation(xl::xlLandscape);
    Sheet()->Columns(QStringLiteral("A:B")).setHidden(true);
    return true;
}

void TBView::Put(long row, int column, const value::Variant& value) const
{
    if (!value.hasValue())
        return;
    const xl::Range cell = Sheet()->Cells(int(row), column);
    // A date shows as typed in with the regional settings.
    if (value.kind() == value::Variant::Kind::Date)
        cell.setNumberFormat(QStringLiteral("dd.mm.yyyy"));
    cell.setValue(value);
}

void TBView::PutText(long row, int column, const QString& text) const
{
    Sheet()->Cells(int(row), column).setValue(QStringLiteral("'") + text);
}

bool TBView::ConfirmDelete(const QString& question, const QString& title)
{
    return ui::MsgBox(question, ui::style::YesNoCancel | ui::style::Question, title) == ui::Answer::Yes;
}

suite::BillingModule& TBView::Billing()
{
    return value::Required(core::goBillingModule);
}

} // namespace views
