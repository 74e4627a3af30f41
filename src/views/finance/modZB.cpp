#include "views/finance/modZB.h"

#include "core/Globals.h"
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
    if (createdTime().kind() != value::Variant::Kind::Date)
        CreatedTimeSet();
    return value::CDate(createdTime());
}

QString BookingStatusText(const value::Variant& ReportDate)
{
    auto& engine = value::Required(core::goFinanceEngine);
    const long unbooked = value::Required(engine.BookEntries()).UnbookedCount(false, value::Variant::missing(), ReportDate);
    QString text = QStringLiteral("Unverbuchte Buchungen ") + QString::number(unbooked);
    const auto rs = value::Required(engine.Database())
                        .OpenRecordset(QStringLiteral("SELECT Last(BookEntries.Definitive) AS LastJournal, ")
                            + QStringLiteral("Last(DefinitiveSets.Date) AS Created, ")
                            + QStringLiteral("Last(DefinitiveSets.Beginn) AS DateBeginn, ")
                            + QStringLiteral("Last(DefinitiveSets.End) AS DateEnd ")
                            + QStringLiteral("FROM DefinitiveSets INNER JOIN BookEntries ON DefinitiveSets.ID = "
                                             "BookEntries.Definitive ")
                            + QStringLiteral("Having (((Last(BookEntries.Definitive)) > 0)) ")
                            + QStringLiteral("ORDER BY Last(BookEntries.Definitive);"));
    if (rs->Bof()) {
        text += QStringLiteral(" / Keine Journale");
    } else {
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
