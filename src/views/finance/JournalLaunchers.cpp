/*
 * Launches the Finance journal sheets. WriteJournal copies a request onto a TFViewJournal inside
 * LaunchReport, ShowAfterBooking rewraps the error of a display step so its text says the bookings
 * stand, and WriteDefinitiveJournal builds a definitive journal in a new workbook through
 * ReportLaunch.
 */
#include "views/finance/JournalLaunchers.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/ReportLaunch.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/TFViewJournal.h"

namespace views {

using namespace core;

using views::TFViewJournal;

void WriteJournal(const JournalRequest& request)
{
    LaunchReport<TFViewJournal>(QStringLiteral("WriteJournal"), [&](TFViewJournal& view) {
        // A missing argument leaves the view's own default untouched, while a given one, even
        // Empty, overwrites it.
        const auto copyGiven = [](value::Variant& member, const value::Variant& argument) {
            if (!argument.isMissing())
                member = argument;
        };
        copyGiven(view.JournalsToExclude, request.JournalsToExclude);
        copyGiven(view.DateBeg, request.DateBeg);
        copyGiven(view.DateEnd, request.DateEnd);
        copyGiven(view.Where, request.Where);
        copyGiven(view.WhereTxt, request.WhereTxt);
        view.LastEntriesCount = request.LastEntriesCount;
        view.SortMode = request.SortMode;
        // A missing BookMode becomes 0; any other value is converted to an integer.
        view.BookMode = request.BookMode.isMissing() ? 0 : value::CInt(request.BookMode);
        view.OwnersEntriesOnly = request.OwnersEntriesOnly;
        view.EntryJournalOnly = request.EntryJournalOnly;
        copyGiven(view.SheetName, request.SheetName);
        copyGiven(view.Databases, request.Databases);
    });
}

void ShowAfterBooking(const QString& booked, const std::function<void()>& show)
{
    try {
        show();
    } catch (const value::Error& e) {
        // Only value::Error is caught; its number and source are kept and the description is
        // prefixed, and any other exception passes unchanged.
        throw value::Error(e.number(),
            booked + QStringLiteral(" Die Buchungen bleiben bestehen; nur das Journal kann nicht gezeigt werden: ")
                + e.description(),
            e.source());
    }
}

void WriteDefinitiveJournal(const value::Variant& DefinitiveJournal)
{
    ReportLaunch launch(QStringLiteral("WriteDefinitiveJournal"));
    // The new workbook is added before the view is populated and handed to Finish.
    value::Required(goHandler).WorkBooksAdd(false);
    auto view = std::make_shared<TFViewJournal>();
    view->PopulateDefinitive(DefinitiveJournal);
    launch.Finish(view);
}

} // namespace views
