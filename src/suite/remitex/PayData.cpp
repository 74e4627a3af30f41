/*
 * Books the open finance year's unbooked PayData payments and edits single PayData rows. Book
 * attaches the module's file to the year's database as "rx" to count and total the payments, then
 * asks for a tag naming the booking run. bookWithTag reads the payments again and books each one
 * on its own through BookingStore. In the same transaction it records one BookedData row for the
 * run, marks the booked PayData rows and sets their ImportData rows to booked. m_report collects
 * the booked amounts and the failures for the box Book shows. Edit changes one PayData row that is
 * not yet booked.
 */
#include "suite/remitex/PayData.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/AmountRules.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/interface/TracedMsgBox.h"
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
#include "value/Format.h"

namespace suite {

namespace {

// Caption of the booking run's boxes and form.
const QString Title = QStringLiteral("Zahlungen verbuchen");

std::shared_ptr<FinanceYear> openYear(RemitexModule& module)
{
    // Without a module interface, or without an engine behind it, this throws the same error.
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
    // Reset first, so an early return neither leaves the run counted as done nor shows the
    // previous run's report.
    m_canceled = true;
    m_report = BookingRunReport();
    const auto year = openYear(m_module);
    // Checked before anything is read, so a year that cannot be changed stops the run before the
    // form.
    year->requireChangeable();
    const QString file = m_module.requiredDatabaseName();
    std::int64_t count = 0;
    value::Currency total;
    bool overflow = false;
    {
        // The attachment is held only for this counting block.
        SqliteAttachment attached(year->db(), file, QStringLiteral("rx"));
        auto unbooked = year->db().prepare(QStringLiteral("SELECT Amount ") + Unbooked);
        unbooked.bind(1, stored::fromDate(year->begin().datePart()));
        // One past the stored value of the year's last day, so every payment of that day is
        // counted.
        unbooked.bind(2, stored::fromDate(year->end().datePart()) + 1);
        while (unbooked.step()) {
            ++count;
            // Counting goes on after an overflow, so the message can name the total number of
            // payments.
            const std::optional<value::Currency> sum = checkedSum(total, stored::currencyAt(unbooked, 0));
            overflow = overflow || !sum;
            if (sum)
                total = *sum;
        }
    }
    // With nothing to book, the run ends here and stays canceled.
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Keine Zahlungen des Geschäftsjahres zum Verbuchen vorhanden."),
            ui::style::Information, Title);
        return;
    }
    if (overflow) {
        ui::MsgBox(
            sumOverflowProblem(count) + QStringLiteral(" Es wurde nichts verbucht."), ui::style::Critical, Title);
        return;
    }
    DialogForm form(QStringLiteral("RemitexBook"), Title);
    form.add(QStringLiteral("Count"), QStringLiteral("Zahlungen"), FieldKind::Integer, int(count)).readOnly = true;
    form.add(QStringLiteral("Total"), QStringLiteral("Total"), FieldKind::Amount, total).readOnly = true;
    // The default tag has a one-second resolution: a second run started within the same second
    // proposes a tag the check below refuses.
    form.add(QStringLiteral("Tag"), QStringLiteral("Bezeichnung des Buchungslaufs"), FieldKind::Text,
        QStringLiteral("RX ") + platform::clock().now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    const auto db = m_module.openStore();
    // Checked against the module's own store, where BookedData lives: the tag must be filled, fit
    // ModuleSchema::TextLength and be new.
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
    // bookWithTag reads the payments again rather than reusing the counts above.
    const int booked = bookWithTag(formText(form.value(QStringLiteral("Tag"))));
    TracedMsgBox(m_module.Interface(), m_report.text(), m_report.style(), Title, m_report.lists());
    // A run in which every payment failed shows its report but still counts as canceled.
    m_canceled = booked == 0;
}

int PayData::bookWithTag(const QString& tag)
{
    m_report = BookingRunReport();
    const auto year = openYear(m_module);
    const QString file = m_module.requiredDatabaseName();
    SqliteDb& db = year->db();
    BookingStore store(*year);
    std::vector<std::int64_t> booked;
    {
        SqliteAttachment attached(db, file, QStringLiteral("rx"));
        // One transaction on the year's database with the module file attached, so the bookings
        // and the module's marks are committed together.
        SqliteTransaction transaction(db);
        struct Payment {
            std::int64_t id = 0;
            QString label;
            BookingData booking;
            QString problem;
        };
        std::vector<Payment> payments;
        value::Currency total;
        auto rows
            = db.prepare(QStringLiteral("SELECT ID, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText, "
                                        "(SELECT Reference FROM rx.ImportData i WHERE i.ID = ImportDataID) ")
                + Unbooked + QStringLiteral(" ORDER BY BookDate, ID"));
        rows.bind(1, stored::fromDate(year->begin().datePart()));
        rows.bind(2, stored::fromDate(year->end().datePart()) + 1);
        while (rows.step()) {
            Payment p;
            p.id = rows.int64(0);
            const value::Currency amount = stored::currencyAt(rows, 4);
            const QString reference = rows.text(6).trimmed();
            p.label = QStringLiteral("Zahlung %1%2 über %3")
                          .arg(p.id)
                          .arg(reference.isEmpty() ? QString() : QStringLiteral(" (") + reference + QLatin1Char(')'))
                          .arg(value::Format(amount, QStringLiteral("#,##0.00##")));
            // Overflow throws here, while rows are still being read and before any save, so a run
            // that overflows books nothing.
            const std::optional<value::Currency> sum = checkedSum(total, amount);
            if (!sum)
                throw value::Error(value::err::Overflow,
                    sumOverflowProblem(qint64(payments.size()) + 1) + QStringLiteral(" Es wurde nichts verbucht."));
            total = *sum;
            // Codes are trimmed before lookup. Only the first missing account is named, and a
            // missing account yields id 0; the problem already set keeps such a payment from being
            // saved.
            const auto accountOf = [&](int column, const QString& role) {
                const QString code = rows.text(column).trimmed();
                const AccountRecord* account = year->accountByCode(code);
                if (!account && p.problem.isEmpty())
                    p.problem = QStringLiteral("%1 \"%2\" besteht in der Finanzbuchhaltung nicht.").arg(role, code);
                return account ? account->id : 0;
            };
            const int sender = accountOf(2, QStringLiteral("das Zahlkonto"));
            const int receiver = accountOf(3, QStringLiteral("das Empfängerkonto"));
            // The amount is checked only when both accounts were found, so each payment carries at
            // most one problem.
            if (p.problem.isEmpty())
                p.problem = amountProblem(QStringLiteral("Betrag"), amount, true);
            p.booking.date = stored::dateAt(rows, 1);
            p.booking.tag = tag;
            // The two movements mirror each other, each account against the other with opposite
            // signs; the report counts the first one's amount, the payment's own.
            p.booking.movements
                = {{receiver, sender, amount, {}, rows.text(5), 0}, {sender, receiver, -amount, {}, rows.text(5), 0}};
            payments.push_back(p);
        }
        rows.reset();
        // Each payment books on its own: one that cannot be booked is listed and the others are booked.
        QString locked; // a locked file stays locked for the rest of the run: each further try would only wait
        for (Payment& p : payments) {
            // After a locked record, every later payment without its own problem gets the same
            // failure text and is not tried.
            if (p.problem.isEmpty())
                p.problem = locked;
            if (p.problem.isEmpty()) {
                // The document number is taken just before the save of each payment.
                p.booking.documentId = store.nextDocumentNumber();
                try {
                    store.save(p.booking);
                } catch (const value::Error& e) {
                    p.problem = e.description();
                    if (e.number() == value::err::RecordLocked)
                        locked = p.problem;
                }
            }
            // Every payment the run holds belongs to the year: one that is not booked is a failure.
            if (!p.problem.isEmpty()) {
                m_report.failed(p.label + QStringLiteral(": ") + p.problem);
                continue;
            }
            booked.push_back(p.id);
            m_report.booked(p.booking.movements.front().amount);
        }
        // A run that booked nothing writes no BookedData row and marks nothing.
        if (!booked.empty()) {
            auto run = db.prepare(QStringLiteral("INSERT INTO rx.BookedData (BookedDate, Tag) VALUES (?1, ?2)"));
            run.bind(1, stored::fromDate(platform::clock().now())).bind(2, tag).run();
            // Read right after the insert, so the run's ID is the one every booked PayData row
            // points to.
            const std::int64_t runId = db.lastInsertId();
            auto mark
                = db.prepare(QStringLiteral("UPDATE rx.PayData SET Booked = -1, BookedDataID = ?1 WHERE ID = ?2"));
            // The ImportData row is found through the PayData row's ImportDataID and set to booked
            // along with it.
            auto status = db.prepare(QStringLiteral("UPDATE rx.ImportData SET Status = ?1 WHERE ID = (SELECT "
                                                    "ImportDataID FROM rx.PayData WHERE ID = ?2)"));
            for (const std::int64_t id : booked) {
                mark.bind(1, runId).bind(2, id).run();
                status.bind(1, remitexStatus::Booked).bind(2, id).run();
            }
        }
        // Failed payments keep Booked = 0 and are offered again in a later run of the year.
        transaction.commit();
    }
    // The tag is kept only when at least one payment was booked.
    if (!booked.empty())
        m_bookedTag = tag;
    return int(booked.size());
}

bool PayData::Edit(long& id)
{
    // A non-positive ID is refused before the store is opened; an unknown ID returns false without
    // a message.
    if (id <= 0)
        return false;
    const auto db = m_module.openStore();
    auto current = db->prepare(QStringLiteral(
        "SELECT Booked, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText FROM PayData WHERE ID = ?"));
    current.bind(1, std::int64_t(id));
    if (!current.step())
        return false;
    // A booked row is refused with a message.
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
    // The open-sum check runs only when the form passes paymentFormProblem. It takes the new
    // amount together with the other unbooked rows, leaving this row's stored amount out so that
    // it is not counted twice.
    const bool confirmed = askForm(form, [&db, id](const DialogForm& f) {
        QString problem = paymentFormProblem(f);
        if (problem.isEmpty()) {
            auto open = db->prepare(QStringLiteral("SELECT Amount FROM PayData WHERE Booked = 0 AND ID <> ?"));
            open.bind(1, std::int64_t(id));
            problem = openSumProblem(QStringLiteral("Betrag"), f.value(QStringLiteral("Amount")).currencyValue(), open);
        }
        return problem;
    });
    // An unchanged form returns false and writes nothing.
    if (!confirmed || form.values() == before)
        return false;
    SqliteTransaction transaction(*db);
    // Booked and the link to ImportData stay as they are; the ImportData row keeps its own values.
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
