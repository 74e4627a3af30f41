/*
 * Keeps one creation time in a function-local static that every caller of the two time functions
 * shares, so a value set once is what later CreatedTimeGet calls return until the next set.
 * BookingStatusText builds its line from the bookings' unbooked count and a one-row snapshot of
 * the newest booking that lies in a definitive journal, joined to that journal's period and
 * creation time.
 */
#include "views/finance/modZB.h"

#include "core/Globals.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/Clock.h"
#include "suite/engine/BookEntries.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"

namespace views {

namespace {

value::Variant& createdTime()
{
    // Starts as an empty variant, so the first CreatedTimeGet finds no date and stores now.
    static value::Variant time;
    return time;
}

} // namespace

void CreatedTimeSet(const value::Variant& Value)
{
    createdTime() = Value.isMissing() ? value::Variant(platform::clock().now()) : Value;
}

value::Date CreatedTimeGet()
{
    // Any content that is not a date, including a non-date value passed to CreatedTimeSet, is
    // replaced by now before the conversion.
    if (createdTime().kind() != value::Variant::Kind::Date)
        CreatedTimeSet();
    return value::CDate(createdTime());
}

QString BookingStatusText(const value::Variant& ReportDate)
{
    auto& engine = value::Required(core::goFinanceEngine);
    const long unbooked = value::Required(engine.BookEntries()).UnbookedCount(false, value::Variant::missing(), ReportDate);
    QString text = QStringLiteral("Unverbuchte Buchungen ") + QString::number(unbooked);
    // The last definitive journal: that of the last booking in a definitive journal (the bookings
    // walked back from the newest, not all of them read for the last one).
    const auto rs = value::Required(engine.Database())
                        .OpenRecordset(QStringLiteral("SELECT TOP 1 BookEntries.Definitive AS LastJournal, ")
                            + QStringLiteral("DefinitiveSets.Date AS Created, ")
                            + QStringLiteral("DefinitiveSets.Beginn AS DateBeginn, ")
                            + QStringLiteral("DefinitiveSets.End AS DateEnd ")
                            + QStringLiteral("FROM DefinitiveSets INNER JOIN BookEntries ON DefinitiveSets.ID = "
                                             "BookEntries.Definitive ")
                            + QStringLiteral("ORDER BY BookEntries.ID DESC;"),
                            jet::dbOpenSnapshot, jet::dbForwardOnly);
    // Eof is tested first, so Fields is not read on an empty snapshot; no booking in any
    // definitive journal and a journal number of 0 or below both give the no-journal text.
    if (rs->Eof() || value::CLng(rs->Fields("LastJournal").Value()) <= 0) {
        text += QStringLiteral(" / Keine Journale");
    } else {
        // The period's dates go through CDate before CStr so they print as dates, while Created
        // gets an explicit format to show its time.
        const auto field = [&rs](const char* name) { return rs->Fields(name).Value(); };
        text += QStringLiteral(" / Letztes Journal ") + value::CStr(field("LastJournal")) + QStringLiteral(" (")
            + value::CStr(value::Variant(value::CDate(field("DateBeginn")))) + QLatin1Char('-')
            + value::CStr(value::Variant(value::CDate(field("DateEnd")))) + QLatin1Char(')')
            + QStringLiteral(" erstellt ") + value::Format(field("Created"), QStringLiteral("dd.mm.yy-hh:mm"));
    }
    rs->Close();
    return text;
}

} // namespace views
