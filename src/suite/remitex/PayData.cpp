#include "suite/remitex/PayData.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/PaymentForm.h"
#include "suite/remitex/RemitexStatus.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteAttachment.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

namespace {

const QString Title = QStringLiteral("Zahlungen verbuchen");

std::shared_ptr<FinanceYear> openYear(RemitexModule& module)
{
    const auto suiteInterface = module.Interface();
    const auto engine = suiteInterface ? suiteInterface->FinanceEngine() : nullptr;
    if (!engine)
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Finanzbuchhaltung geöffnet."));
    return engine->year();
}

// The payments of the year not yet booked, in booking order.
const QString Unbooked = QStringLiteral("FROM rx.PayData WHERE Booked = 0 AND BookDate >= ?1 AND BookDate < ?2");

} // namespace

void PayData::Book()
{
    m_canceled = true;
    const auto year = openYear(m_module);
    const QString file = m_module.requiredDatabaseName();
    std::int64_t count = 0;
    value::Currency total;
    {
        SqliteAttachment attached(year->db(), file, QStringLiteral("rx"));
        auto unbooked = year->db().prepare(QStringLiteral("SELECT Amount ") + Unbooked);
        unbooked.bind(1, stored::fromDate(year->begin().datePart()));
        unbooked.bind(2, stored::fromDate(year->end().datePart()) + 1);
        while (unbooked.step()) {
            ++count;
            total += stored::currencyAt(unbooked, 0);
        }
    }
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Keine Zahlungen des Geschäftsjahres zum Verbuchen vorhanden."),
            ui::style::Information, Title);
        return;
    }
    DialogForm form(QStringLiteral("RemitexBook"), Title);
    form.add(QStringLiteral("Count"), QStringLiteral("Zahlungen"), FieldKind::Integer, int(count)).readOnly = true;
    form.add(QStringLiteral("Total"), QStringLiteral("Total"), FieldKind::Amount, total).readOnly = true;
    form.add(QStringLiteral("Tag"), QStringLiteral("Bezeichnung des Buchungslaufs"), FieldKind::Text,
        QStringLiteral("RX ") + platform::clock().now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    const auto db = m_module.openStore();
    const bool confirmed = askForm(form, [&db](const DialogForm& f) {
        const QString tag = formText(f.value(QStringLiteral("Tag")));
        if (tag.isEmpty())
            return QStringLiteral("Geben Sie die Bezeichnung des Buchungslaufs ein.");
        if (tag.size() > ModuleSchema::TextLength)
            return QStringLiteral("Die Bezeichnung des Buchungslaufs hat %1 Zeichen, erlaubt sind %2.")
                .arg(tag.size())
                .arg(ModuleSchema::TextLength);
        auto taken = db->prepare(QStringLiteral("SELECT COUNT(*) FROM BookedData WHERE Tag = ?"));
        taken.bind(1, tag);
        if (taken.step() && taken.int64(0) > 0)
            return QStringLiteral("Den Buchungslauf \"%1\" gibt es bereits.").arg(tag);
        return QString();
    });
    if (!confirmed)
        return;
    bookWithTag(formText(form.value(QStringLiteral("Tag"))));
    m_canceled = false;
}

int PayData::bookWithTag(const QString& tag)
{
    const auto year = openYear(m_module);
    const QString file = m_module.requiredDatabaseName();
    SqliteDb& db = year->db();
    BookingStore store(*year);
    int bookings = 0;
    {
        SqliteAttachment attached(db, file, QStringLiteral("rx"));
        SqliteTransaction transaction(db);
        auto rows
            = db.prepare(QStringLiteral("SELECT ID, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText ")
                + Unbooked + QStringLiteral(" ORDER BY BookDate, ID"));
        rows.bind(1, stored::fromDate(year->begin().datePart()));
        rows.bind(2, stored::fromDate(year->end().datePart()) + 1);
        std::vector<BookingData> entries;
        std::vector<std::int64_t> ids;
        while (rows.step()) {
            const std::int64_t id = rows.int64(0);
            const auto accountOf = [&](int column, const QString& role) {
                const QString code = rows.text(column).trimmed();
                const AccountRecord* account = year->accountByCode(code);
                if (!account)
                    throw value::Error(value::err::InvalidProcedureCall,
                        QStringLiteral("Zahlung %1: %2 \"%3\" besteht in der Finanzbuchhaltung nicht.")
                            .arg(id)
                            .arg(role, code));
                return account->id;
            };
            const int sender = accountOf(2, QStringLiteral("das Zahlkonto"));
            const int receiver = accountOf(3, QStringLiteral("das Empfängerkonto"));
            const value::Currency amount = stored::currencyAt(rows, 4);
            BookingData booking;
            booking.date = stored::dateAt(rows, 1);
            booking.tag = tag;
            booking.movements
                = {{receiver, sender, amount, {}, rows.text(5), 0}, {sender, receiver, -amount, {}, rows.text(5), 0}};
            entries.push_back(booking);
            ids.push_back(id);
        }
        rows.reset();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].documentId = store.nextDocumentNumber();
            try {
                store.save(entries[i]);
            } catch (const value::Error& e) {
                throw value::Error(e.number(), QStringLiteral("Zahlung %1: %2").arg(ids[i]).arg(e.description()));
            }
            ++bookings;
        }
        auto run = db.prepare(QStringLiteral("INSERT INTO rx.BookedData (BookedDate, Tag) VALUES (?1, ?2)"));
        run.bind(1, stored::fromDate(platform::clock().now())).bind(2, tag).run();
        const std::int64_t runId = db.lastInsertId();
        auto mark = db.prepare(QStringLiteral("UPDATE rx.PayData SET Booked = -1, BookedDataID = ?1 WHERE ID = ?2"));
        auto status = db.prepare(QStringLiteral(
            "UPDATE rx.ImportData SET Status = ?1 WHERE ID = (SELECT ImportDataID FROM rx.PayData WHERE ID = ?2)"));
        for (const std::int64_t id : ids) {
            mark.bind(1, runId).bind(2, id).run();
            status.bind(1, remitexStatus::Booked).bind(2, id).run();
        }
        transaction.commit();
    }
    m_bookedTag = tag;
    return bookings;
}

bool PayData::Edit(long& id)
{
    if (id <= 0)
        return false;
    const auto db = m_module.openStore();
    auto current = db->prepare(QStringLiteral(
        "SELECT Booked, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText FROM PayData WHERE ID = ?"));
    current.bind(1, std::int64_t(id));
    if (!current.step())
        return false;
    if (stored::boolAt(current, 0)) {
        current.reset();
        ui::MsgBox(QStringLiteral("Die Zahlung %1 ist verbucht und kann nicht mehr geändert werden.").arg(id),
            ui::style::Exclamation, QStringLiteral("Erfassungsjournal"));
        return false;
    }
    DialogForm form(QStringLiteral("PayDataEdit"), QStringLiteral("Zahlung"));
    form.add(QStringLiteral("BookDate"), QStringLiteral("Datum"), FieldKind::Date, stored::dateAt(current, 1));
    form.add(QStringLiteral("SenderAccount"), QStringLiteral("Sender"), FieldKind::Text, current.text(2));
    form.add(QStringLiteral("ReceiverAccount"), QStringLiteral("Empfänger"), FieldKind::Text, current.text(3));
    form.add(QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount, stored::currencyAt(current, 4));
    form.add(QStringLiteral("BookingText"), QStringLiteral("Buchungstext"), FieldKind::Text, current.text(5), true);
    current.reset();
    const QVariantMap before = form.values();
    const bool confirmed = askForm(form, paymentFormProblem);
    if (!confirmed || form.values() == before)
        return false;
    SqliteTransaction transaction(*db);
    auto update = db->prepare(QStringLiteral("UPDATE PayData SET BookDate = ?1, SenderAccount = ?2, "
                                             "ReceiverAccount = ?3, Amount = ?4, BookingText = ?5 WHERE ID = ?6"));
    update.bind(1, stored::fromDate(form.value(QStringLiteral("BookDate")).dateValue()));
    update.bindTextOrNull(2, formText(form.value(QStringLiteral("SenderAccount"))));
    update.bindTextOrNull(3, formText(form.value(QStringLiteral("ReceiverAccount"))));
    update.bind(4, stored::fromCurrency(form.value(QStringLiteral("Amount")).currencyValue()));
    update.bindTextOrNull(5, formText(form.value(QStringLiteral("BookingText")))).bind(6, std::int64_t(id)).run();
    transaction.commit();
    return true;
}

} // namespace suite
