/*
 * Opens a payment-import sheet inside LaunchTrapped: it fills a new TOViewer with the launcher's
 * arguments, lets it write its sheet, then registers and traces the view only when a sheet came
 * out.
 */
#include "views/payments/RemitexLaunchers.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
#include "core/Reports.h"
#include "foundation/ScreenState.h"
#include "value/Required.h"
#include "views/payments/TOViewer.h"
#include "views/payments/modRemitex.h"
#include "xl/Worksheet.h"

namespace views {

using namespace core;

void TOWriteViewer(
    long ReportType, const QString& Filter, const QString& Order, const QString& Description, const QString& Glossary)
{
    LaunchTrapped([&] {
        ReportLaunch launch(QStringLiteral("RemitexView"));
        auto view = std::make_shared<views::TOViewer>();
        view->ReportType = ReportType;
        view->Filter = Filter;
        view->Order = Order;
        view->Description = Description;
        view->Glossary = Glossary;
        view->Populate();
        // Populate can end without a sheet when creating one fails; such a view is neither added
        // to goReports nor traced.
        if (view->Sheet()) {
            value::Required(goReports).Add(view);
            HandlerTrace(QStringLiteral("Reports"), QStringLiteral("RemitexView"),
                QStringLiteral("ReportType=") + views::ViewerTitle(ReportType),
                QStringLiteral("Sheet=") + view->Sheet()->Name(), launch.ElapsedText());
        }
        // Runs whether or not a sheet was written.
        foundation::ScreenOn();
    });
}

} // namespace views
