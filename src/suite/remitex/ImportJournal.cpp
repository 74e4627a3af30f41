/*
 * Carries out the import journal's actions on the module's SQLite store. Import asks for a file
 * and hands it to importFile, which keeps the CHF orders and checks them against the journal's
 * capacity. It then marks duplicates against earlier imports, lets UpgradedPayments give a hold
 * reason for each non-duplicate, and inserts every order into ImportData in one transaction before
 * building the description and message boxes. Transfer copies the open rows into PayData and marks
 * them transferred, and Choose turns a form into the Filter, Order and Description strings of the
 * sheet. EditRecord and EditImportData change rows through a form or the table editor. Import,
 * Transfer and Choose set m_canceled first and clear it only as their last step, so a refusal, an
 * early return or an exception leaves them reported as canceled.
 */
#include "suite/remitex/ImportJournal.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/FileRequest.h"
#include "suite/dialogs/SuiteUi.h"
#include "suite/editors/TableEditor.h"
#include "suite/editors/TableEditorDefinition.h"
#include "suite/interface/TracedMsgBox.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/PaymentForm.h"
#include "suite/remitex/PaymentIdentity.h"
#include "suite/remitex/PaymentMatcher.h"
#include "suite/remitex/RemitexStatus.h"
#include "suite/remitex/UpgradedPayments.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/CountText.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/DayText.h"
#include "value/Error.h"
#include "value/Format.h"
#include "xl/CellAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace suite {

namespace {

// Caption of the message boxes that importFile and EditRecord show.
const QString JournalTitle = QStringLiteral("Importjournal");

// The import journal's sheet shows every imported payment in two rows from row 6 on, and the
// end-of-list row under them.
constexpr qint64 JournalCapacity = (xl::MaxRows - 6) / 2;

// An Access date literal of the chooser's own dates.
QString accessDate(const value::Date& date)
{
    // Month first, then day, then four-digit year, between hash signs; Choose compares BookDate
    // against these literals in its filter strings.
    return date.toQDate().toString(QStringLiteral("#MM/dd/yyyy#"));
}

// The empty value stands for "Alle": Choose adds no status condition for it. Every other value is
// matched against the chosen status to build both the condition and the description text.
const QList<std::pair<value::Variant, QString>> StatusChoices {{QString(), QStringLiteral("Alle")},
    {remitexStatus::Open, QStringLiteral("offen")},
    {remitexStatus::SenderUnknown, QStringLiteral("Zahlkonto unbekannt")},
    {remitexStatus::ReceiverUnknown, QStringLiteral("Empfängerkonto unbekannt")},
    {remitexStatus::Duplicate, QStringLiteral("doppelt")}, {remitexStatus::Held, QStringLiteral("zurückgehalten")},
    {remitexStatus::Transferred, QStringLiteral("übertragen")},
    {remitexStatus::Booked, QStringLiteral("verbucht")}};

// Whether the user releases the held payment of that ID, told the reason `heldReason` (its ID bound to
// ?1) reads, in a box of that title; No is the default.
bool releaseConfirmed(SqliteStatement& heldReason, int id, const QString& title)
{
    // The statement is shared by every release of one editor session, so it is bound anew here and
    // reset after its single step, ready for the next call.
    heldReason.bind(1, std::int64_t(id));
    // No row, or a stored empty reason, gives an empty text, which selects the message that no
    // reason is stored.
    const QString reason = heldReason.step() ? heldReason.text(0) : QString();
    heldReason.reset();
    const QString why = reason.isEmpty()
        ? QStringLiteral("; ein Grund ist nicht gespeichert (eine frühere Version hat sie zurückgehalten)")
        : QStringLiteral(": ") + reason;
    // Only Yes releases; No or closing the box keeps the payment held.
    return ui::MsgBox(QStringLiteral("Die Zahlung %1 ist zurückgehalten%2.\nSie kann eine der Zahlungen sein, die "
                                     "vor der Umstellung der Datei eingelesen und seither geändert wurden; freigegeben "
                                     "(Status O) wird sie übertragen und verbucht.\n\nZahlung %1 freigeben? Mit Nein "
                                     "bleibt sie zurückgehalten und unverändert, die übrigen Änderungen der Tabelle "
                                     "werden gespeichert.")
                          .arg(id)
                          .arg(why),
               ui::style::BookingQuestion, title)
        == ui::Answer::Yes;
}

} // namespace

// The same status glossary for every choice; Choose does not change it.
QString ImportJournal::Glossary() const
{
    return remitexStatus::Glossary();
}

void ImportJournal::Import(int&)
{
    // Set before the question, so that an empty answer or an exception from importFile leaves the
    // import counted as canceled.
    m_canceled = true;
    // The database's folder is both the folder the file question starts in and the base for a
    // relative answer.
    const QString folder = QFileInfo(m_module.requiredDatabaseName()).absolutePath();
    QString path = suiteUi().askFile({QStringLiteral("RemitexImportFile"), QStringLiteral("Zahlungsdatei importieren"),
        folder, QStringLiteral("ISO 20022 Zahlungsaufträge (*.xml)"), false});
    if (path.isEmpty())
        return;
    // A relative answer is taken in the database's folder, not in the process's working directory.
    if (QFileInfo(path).isRelative())
        path = QDir(folder).absoluteFilePath(path);
    importFile(path);
    m_canceled = false;
}

void ImportJournal::importFile(const QString& path)
{
    // Orders in another currency never reach the database; they only become lines of the message
    // box at the end and do not count towards the capacity.
    std::vector<PaymentOrder> orders;
    QStringList foreign;
    for (PaymentOrder& order : PaymentFile::read(path)) {
        if (order.currency == QLatin1String("CHF"))
            orders.push_back(std::move(order));
        else
            foreign << PaymentFile::notImportedLine(order);
    }
    const auto db = m_module.openStore();
    // Checked before the transaction opens, so a file that does not fit writes nothing. For
    // example, with 40 rows listed, 10 CHF orders and a capacity of 45, the total of 50 throws.
    // The wording changes when the file has exactly one payment.
    const qint64 listed = db->scalarInt(QStringLiteral("SELECT COUNT(*) FROM ImportData"));
    if (listed + qint64(orders.size()) > JournalCapacity)
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Das Importjournal fasst %1 Zahlungen; mit %2 der Datei \"%3\" wären es %4. "
                           "Es wurde nichts importiert.")
                .arg(value::GroupedNumber(JournalCapacity),
                    orders.size() == 1
                        ? QStringLiteral("der 1 Zahlung")
                        : QStringLiteral("den %1 Zahlungen").arg(value::GroupedNumber(qint64(orders.size()))),
                    QFileInfo(path).fileName(), value::GroupedNumber(listed + qint64(orders.size()))));
    // Every insert below is committed together, only after the last order is written.
    SqliteTransaction transaction(*db);
    // Built once and used to find each order's accounts in the insert loop.
    const PaymentMatcher matcher(*db);
    // How often the earlier imports hold each payment, and how many of them before the upgrade.
    struct Earlier {
        int count = 0;
        int upgraded = 0;
    };
    // Keyed by paymentIdentity of each earlier row; for each identity it counts the rows and how
    // many of them predate the Sent* columns.
    QHash<QString, Earlier> earlier;
    // Compared as the files gave them: what the editors corrected does not count.
    auto imported = db->prepare(
        QStringLiteral("SELECT COALESCE(SentSenderKey, SenderKey), COALESCE(SentReceiverKey, ReceiverKey), Reference, "
                       "COALESCE(SentBookDate, BookDate), COALESCE(SentAmount, Amount), SentAmount IS NULL "
                       "FROM ImportData"));
    // Column 5 is 1 for a row whose SentAmount is Null, a row imported before the upgrade, and 0
    // otherwise; summing it gives Earlier::upgraded.
    while (imported.step()) {
        Earlier& held = earlier[paymentIdentity(
            imported.text(0), imported.text(1), imported.text(2), imported.real(3), stored::currencyAt(imported, 4))];
        ++held.count;
        held.upgraded += int(imported.int64(5));
    }
    // First the duplicates, so that a payment imported before the upgrade that stands as the duplicate of one
    // payment of the file is not named for another; then the holds (UpgradedPayments).
    const QString fileName = QFileInfo(path).fileName();
    UpgradedPayments upgraded(*db);
    std::vector<bool> duplicate(orders.size(), false);
    QSet<QString> referenced; // the end-to-end references of this file so far
    // The order's date goes through stored::fromDate, the form the insert below writes to
    // BookDate, so keys from the file meet keys from the stored rows.
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const PaymentOrder& order = orders[i];
        const QString identity = paymentIdentity(
            order.senderKey, order.receiverKey, order.reference, stored::fromDate(order.date), order.amount);
        const auto held = earlier.find(identity);
        bool repeatsUpgraded = false;
        // With a reference, counts are not used up: every order whose identity any earlier row
        // holds is a duplicate. So is every order after the first of the same identity in this
        // file.
        if (!order.reference.isEmpty()) {
            duplicate[i] = held != earlier.end() || referenced.contains(identity);
            referenced.insert(identity);
            repeatsUpgraded = held != earlier.end() && held->upgraded > 0;
        } else if (held != earlier.end() && held->count > 0) {
            // One payment of the earlier import stands for one of this file, one from before the upgrade first.
            --held->count;
            duplicate[i] = true;
            if (held->upgraded > 0) {
                --held->upgraded;
                repeatsUpgraded = true;
            }
        }
        // Duplicates that match a pre-upgrade row are told to UpgradedPayments before any order is
        // considered, as the comment above requires.
        if (repeatsUpgraded)
            upgraded.paired(order);
    }
    // Only non-duplicates are considered, in file order. The insert loop reads reasons() in that
    // same order through its own counter.
    for (std::size_t i = 0; i < orders.size(); ++i)
        if (!duplicate[i])
            upgraded.consider(orders[i]);
    const QStringList reasons = upgraded.reasons(); // of each payment that is not a duplicate
    QStringList withheld; // a line for each payment held
    // ?2 to ?5 fill both the editable columns and their Sent* copies. EditRecord later changes
    // only the editable ones, so later imports still compare against the file's values.
    auto insert = db->prepare(QStringLiteral(
        "INSERT INTO ImportData (Status, SenderKey, ReceiverKey, BookDate, Amount, SenderAccount, ReceiverAccount, "
        "ReceiverAccName, BookingText, Reference, ImportFile, ReceiverName, SentSenderKey, SentReceiverKey, "
        "SentBookDate, SentAmount, MessageId, HeldReason) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
        "?2, ?3, ?4, ?5, ?13, ?14)"));
    int duplicates = 0;
    // Advances only for non-duplicates, keeping it aligned with the entries of reasons().
    qsizetype considered = 0;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const PaymentOrder& order = orders[i];
        // The matcher supplies the accounts and a status. The status is replaced for a duplicate
        // or for an order with a hold reason.
        PaymentAccounts accounts = matcher.match(order.senderKey, order.receiverKey, order.text);
        // An empty reason keeps the matcher's status. A duplicate never gets a reason, even if
        // UpgradedPayments would have given one.
        const QString reason = duplicate[i] ? QString() : reasons[considered++];
        if (duplicate[i]) {
            accounts.status = remitexStatus::Duplicate;
            ++duplicates;
        } else if (!reason.isEmpty()) {
            // One imported before the upgrade may be this one, corrected since: only the user releases it.
            accounts.status = remitexStatus::Held;
            // Each held line is the order's not-imported line, its reference if any, and the
            // reason; these lines go into the box and the trace below.
            withheld << PaymentFile::notImportedLine(order)
                    + (order.reference.isEmpty() ? QString() : QStringLiteral(", ") + order.reference)
                    + QStringLiteral(": ") + reason;
        }
        insert.bind(1, accounts.status).bind(2, order.senderKey).bind(3, order.receiverKey);
        insert.bind(4, stored::fromDate(order.date));
        insert.bind(5, stored::fromCurrency(order.amount)).bindTextOrNull(6, accounts.senderAccount);
        insert.bindTextOrNull(7, accounts.receiverAccount).bindTextOrNull(8, accounts.receiverAccName);
        insert.bindTextOrNull(9, accounts.bookingText).bindTextOrNull(10, order.reference).bind(11, fileName);
        insert.bindTextOrNull(12, order.receiverName).bindTextOrNull(13, order.messageId);
        insert.bindTextOrNull(14, reason).run();
    }
    // Committed before any box is shown, so the rows stay stored whatever the user does with the
    // messages.
    transaction.commit();
    // The count covers all CHF orders, duplicates and held ones included. ", n zurückgehalten" and
    // "; n nicht in CHF, nicht importiert" are appended below only when such payments exist.
    m_importDescription
        = QStringLiteral("Import aus %1 am %2: %3, davon %4 doppelt")
              .arg(fileName, value::dayText(platform::clock().now()),
                  ui::CountText(qint64(orders.size()), QStringLiteral("Zahlung"), QStringLiteral("Zahlungen")))
              .arg(duplicates);
    // Singular and plural texts are separate strings because the verbs change with the count, not
    // just the noun.
    if (!withheld.isEmpty()) {
        m_importDescription += QStringLiteral(", %1 zurückgehalten").arg(withheld.size());
        const QString what = withheld.size() == 1
            ? QStringLiteral("1 Zahlung der Datei \"%1\" ist zurückgehalten (Status Z) und wird nicht übertragen: sie "
                             "ist nicht nach dem letzten Tag der Zahlungen datiert, die vor der Umstellung der Datei "
                             "eingelesen wurden, oder gleicht einer von ihnen bis auf ein Feld, und kann eine von "
                             "ihnen sein, die seither geändert wurde.")
                  .arg(fileName)
            : QStringLiteral(
                "%1 Zahlungen der Datei \"%2\" sind zurückgehalten (Status Z) und werden nicht übertragen: "
                "sie sind nicht nach dem letzten Tag der Zahlungen datiert, die vor der Umstellung der Datei "
                "eingelesen wurden, oder gleichen einer von ihnen bis auf ein Feld, und können solche sein, die "
                "seither geändert wurden.")
                  .arg(withheld.size())
                  .arg(fileName);
        TracedMsgBox(m_module.Interface(),
            what
                + QStringLiteral(" Unter \"Importdaten\" wird eine solche Zahlung mit dem Status O übertragen oder "
                                 "gelöscht:\n")
                + withheld.join(QLatin1Char('\n')),
            ui::style::Exclamation, JournalTitle, {{QStringLiteral("Zurückgehalten"), withheld}});
    }
    // Told even when the file had no CHF order at all; the empty transaction above has then still
    // committed and the description counts 0 payments.
    if (!foreign.isEmpty()) {
        m_importDescription += QStringLiteral("; %1 nicht in CHF, nicht importiert").arg(foreign.size());
        TracedMsgBox(m_module.Interface(),
            (foreign.size() == 1 ? QStringLiteral("1 Zahlung der Datei \"%1\" lautet nicht auf CHF und wurde "
                                                  "nicht importiert (nur CHF):\n")
                                       .arg(fileName)
                                 : QStringLiteral("%1 Zahlungen der Datei \"%2\" lauten nicht auf CHF und wurden "
                                                  "nicht importiert (nur CHF):\n")
                                       .arg(foreign.size())
                                       .arg(fileName))
                + foreign.join(QLatin1Char('\n')),
            ui::style::Exclamation, JournalTitle, {{QStringLiteral("Nicht in CHF"), foreign}});
    }
}

void ImportJournal::Analyze(int&)
{
    // Analyze leaves m_canceled as it was; the matcher's whole run commits as one transaction.
    const auto db = m_module.openStore();
    SqliteTransaction transaction(*db);
    PaymentMatcher::analyze(*db);
    transaction.commit();
}

void ImportJournal::Transfer(int&)
{
    m_canceled = true;
    const auto db = m_module.openStore();
    // Counted before the form and shown read-only. The copy below selects the open rows afresh,
    // while the description reports this earlier count.
    const std::int64_t open
        = db->scalarInt(QStringLiteral("SELECT COUNT(*) FROM ImportData WHERE Status = '%1'").arg(remitexStatus::Open));
    DialogForm form(QStringLiteral("RemitexTransfer"), QStringLiteral("Zahlungen übertragen"));
    form.add(QStringLiteral("Open"), QStringLiteral("Offene Zahlungen"), FieldKind::Integer, int(open)).readOnly = true;
    if (!askForm(form))
        return;
    SqliteTransaction transaction(*db);
    // The copy must run before the status update: the update turns every open row into a
    // transferred one, after which this select would find nothing. ImportDataID keeps the link
    // that PayData::bookWithTag follows back to the reference and the status.
    db->prepare(
          QStringLiteral("INSERT INTO PayData (Booked, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText, "
                         "ImportDataID) SELECT 0, BookDate, SenderAccount, ReceiverAccount, Amount, BookingText, ID "
                         "FROM ImportData WHERE Status = ?1 ORDER BY BookDate, ID"))
        .bind(1, remitexStatus::Open)
        .run();
    // Only rows still open change; duplicates, held rows and rows with an unknown account keep
    // their status.
    db->prepare(QStringLiteral("UPDATE ImportData SET Status = ?1 WHERE Status = ?2"))
        .bind(1, remitexStatus::Transferred)
        .bind(2, remitexStatus::Open)
        .run();
    transaction.commit();
    // After a transfer, the sheet lists all PayData rows not yet booked, in booking order, not
    // only the ones just transferred.
    m_filter = QStringLiteral("Booked=False");
    m_order = QStringLiteral("BookDate, ID");
    m_description = QStringLiteral("Übertragen am %1: %2; alle noch nicht verbuchten Zahlungen")
                        .arg(value::dayText(platform::clock().now()),
                            ui::CountText(open, QStringLiteral("Zahlung"), QStringLiteral("Zahlungen")));
    m_canceled = false;
}

void ImportJournal::Choose(int&)
{
    m_canceled = true;
    DialogForm form(QStringLiteral("ImportJournalChooser"), m_title);
    form.add(QStringLiteral("Status"), QStringLiteral("Status"), FieldKind::Choice, QString()).choices = StatusChoices;
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, value::Variant::null(), true);
    form.add(QStringLiteral("SortMode"), QStringLiteral("Sortierung"), FieldKind::Choice, 0).choices
        = {{0, QStringLiteral("Datum, neueste zuerst")}, {1, QStringLiteral("Datum")}, {2, QStringLiteral("Betrag")}};
    // Refuses only a period whose end lies before its start; an empty Von or Bis, or both, passes.
    const bool confirmed = askForm(form, [](const DialogForm& f) {
        const value::Variant& from = f.value(QStringLiteral("DateFrom"));
        const value::Variant& to = f.value(QStringLiteral("DateTo"));
        if (from.hasValue() && to.hasValue() && to.dateValue() < from.dateValue())
            return QStringLiteral("Das Ende der Periode liegt vor ihrem Beginn.");
        return QString();
    });
    if (!confirmed)
        return;
    QStringList conditions;
    QStringList described;
    const QString status = formText(form.value(QStringLiteral("Status")));
    // An empty choice ("Alle") adds neither a condition nor a description part. Any other choice
    // adds the status compared as a double-quoted literal, plus the choice's label.
    for (const auto& [value, text] : StatusChoices)
        if (!status.isEmpty() && formText(value) == status) {
            conditions.append(QStringLiteral("Status=\"%1\"").arg(status));
            described.append(QStringLiteral("Status ") + text);
        }
    const value::Variant& from = form.value(QStringLiteral("DateFrom"));
    const value::Variant& to = form.value(QStringLiteral("DateTo"));
    if (from.hasValue()) {
        // Von is inclusive.
        conditions.append(QStringLiteral("BookDate>=") + accessDate(from.dateValue()));
        described.append(QStringLiteral("ab ") + value::dayText(from.dateValue()));
    }
    if (to.hasValue()) {
        // Bis is made inclusive by comparing strictly against the day after. For example, an end
        // on the 10th gives "BookDate<" with the literal of the 11th.
        conditions.append(
            QStringLiteral("BookDate<") + accessDate(value::Date::fromQDate(to.dateValue().toQDate().addDays(1))));
        described.append(QStringLiteral("bis ") + value::dayText(to.dateValue()));
    }
    // No condition gives an empty filter.
    m_filter = conditions.join(QStringLiteral(" AND "));
    const int sort = int(form.value(QStringLiteral("SortMode")).integralValue());
    // 1 sorts by date ascending and 2 by amount descending; 0, and any other value, sorts newest
    // first.
    m_order = sort == 1 ? QStringLiteral("BookDate, ID")
        : sort == 2     ? QStringLiteral("Amount DESC, BookDate DESC")
                        : QStringLiteral("BookDate DESC, ID DESC");
    m_description = described.isEmpty()
        ? QStringLiteral("Alle importierten Zahlungen")
        : QStringLiteral("Importierte Zahlungen: ") + described.join(QStringLiteral(", "));
    m_canceled = false;
}

bool ImportJournal::EditRecord(long& id)
{
    // A non-positive ID is refused before the store is opened.
    if (id <= 0)
        return false;
    const auto db = m_module.openStore();
    auto current
        = db->prepare(QStringLiteral("SELECT Status, SenderKey, ReceiverKey, BookDate, Amount, SenderAccount, "
                                     "ReceiverAccount, ReceiverAccName, BookingText FROM ImportData WHERE ID = ?"));
    current.bind(1, std::int64_t(id));
    // An unknown ID returns false without a message.
    if (!current.step())
        return false;
    const QString status = current.text(0);
    // Transferred and booked payments are refused with a message. Every other status, held and
    // duplicate included, can be edited here.
    if (status == remitexStatus::Transferred || status == remitexStatus::Booked) {
        // The statement is reset before the box so it holds no open step while the user answers.
        current.reset();
        ui::MsgBox(QStringLiteral("Die Zahlung %1 ist bereits übertragen und kann nicht mehr geändert werden.").arg(id),
            ui::style::Exclamation, JournalTitle);
        return false;
    }
    DialogForm form(QStringLiteral("ImportDataEdit"), QStringLiteral("Importierte Zahlung"));
    form.add(QStringLiteral("Status"), QStringLiteral("Status"), FieldKind::Text, status).readOnly = true;
    // These names are kept in a list because the update below reads the same fields back by them.
    const QStringList texts {QStringLiteral("SenderKey"), QStringLiteral("ReceiverKey")};
    form.add(texts[0], QStringLiteral("Sender"), FieldKind::Text, current.text(1), true);
    form.add(texts[1], QStringLiteral("Empfänger"), FieldKind::Text, current.text(2), true);
    form.add(QStringLiteral("BookDate"), QStringLiteral("Datum"), FieldKind::Date, stored::dateAt(current, 3));
    form.add(QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount, stored::currencyAt(current, 4));
    const QStringList more {QStringLiteral("SenderAccount"), QStringLiteral("ReceiverAccount"),
        QStringLiteral("ReceiverAccName"), QStringLiteral("BookingText")};
    const QStringList labels {QStringLiteral("Zahlkonto"), QStringLiteral("Empfängerkonto"),
        QStringLiteral("Konto-Name"), QStringLiteral("Buchungstext")};
    // The four text columns follow Amount in the same order in the select (columns 5 to 8) and in
    // the update (?6 to ?9), which these offsets rely on.
    for (int i = 0; i < more.size(); ++i)
        form.add(more[i], labels[i], FieldKind::Text, current.text(5 + i), true);
    current.reset();
    // Compared with the values after the form: an unchanged form returns false and writes nothing.
    const QVariantMap before = form.values();
    const bool confirmed = askForm(form, paymentFormProblem);
    if (!confirmed || form.values() == before)
        return false;
    const QString sender = formText(form.value(QStringLiteral("SenderAccount")));
    const QString receiver = formText(form.value(QStringLiteral("ReceiverAccount")));
    // Duplicate and held keep their status whatever is edited. Every other status is derived again
    // from the accounts; for example, an open payment whose Zahlkonto is cleared becomes
    // SenderUnknown, and one with both accounts filled becomes Open.
    const QString newStatus = status == remitexStatus::Duplicate || status == remitexStatus::Held ? status
        : sender.isEmpty()   ? remitexStatus::SenderUnknown
        : receiver.isEmpty() ? remitexStatus::ReceiverUnknown
                             : remitexStatus::Open;
    SqliteTransaction transaction(*db);
    // The Sent* columns are left as imported, so duplicate detection in later imports is
    // unaffected by this edit.
    auto update = db->prepare(QStringLiteral(
        "UPDATE ImportData SET Status = ?1, SenderKey = ?2, ReceiverKey = ?3, BookDate = ?4, Amount = ?5, "
        "SenderAccount = ?6, ReceiverAccount = ?7, ReceiverAccName = ?8, BookingText = ?9 WHERE ID = ?10"));
    update.bind(1, newStatus).bindTextOrNull(2, formText(form.value(texts[0])));
    update.bindTextOrNull(3, formText(form.value(texts[1])));
    update.bind(4, stored::fromDate(form.value(QStringLiteral("BookDate")).dateValue()));
    update.bind(5, stored::fromCurrency(form.value(QStringLiteral("Amount")).currencyValue()));
    for (int i = 0; i < more.size(); ++i)
        update.bindTextOrNull(6 + i, formText(form.value(more[i])));
    update.bind(10, std::int64_t(id)).run();
    transaction.commit();
    return true;
}

bool ImportJournal::EditImportData()
{
    const auto db = m_module.openStore();
    TableEditorDefinition definition;
    definition.kind = QStringLiteral("ImportDataList");
    definition.caption = QStringLiteral("Importdaten");
    definition.table = QStringLiteral("ImportData");
    definition.columns = {{QStringLiteral("Status"), QStringLiteral("Status"), FieldKind::Text, true},
        {QStringLiteral("SenderKey"), QStringLiteral("Sender"), FieldKind::Text, true},
        {QStringLiteral("ReceiverKey"), QStringLiteral("Empfänger"), FieldKind::Text, true},
        {QStringLiteral("BookDate"), QStringLiteral("Datum"), FieldKind::Date},
        {QStringLiteral("Amount"), QStringLiteral("Betrag"), FieldKind::Amount},
        {QStringLiteral("SenderAccount"), QStringLiteral("Zahlkonto"), FieldKind::Text, true},
        {QStringLiteral("ReceiverAccount"), QStringLiteral("Empfängerkonto"), FieldKind::Text, true},
        {QStringLiteral("BookingText"), QStringLiteral("Buchungstext"), FieldKind::Text, true}};
    definition.orderBy = QStringLiteral("BookDate DESC, ID DESC");
    // Rows come only from imports, so the editor offers no new row.
    definition.canInsert = false;
    // Both queries take the row's ID as their parameter: inUse counts the PayData rows that point
    // at it, and locked counts it when it is transferred or booked.
    definition.inUse = {QStringLiteral("SELECT COUNT(*) FROM PayData WHERE ImportDataID = ?")};
    definition.locked = QStringLiteral("SELECT COUNT(*) FROM ImportData WHERE ID = ? AND Status IN ('%1', '%2')")
                            .arg(remitexStatus::Transferred, remitexStatus::Booked);
    definition.lockedReason
        = QStringLiteral("Die Zahlung %1 ist bereits übertragen und kann nicht mehr geändert werden.");
    // The one status set here: a held payment released, once both its accounts are known.
    definition.changeProblem = [](const TableRow& before, const TableRow& row) {
        // Indexes follow definition.columns: 0 is Status, 5 Zahlkonto, 6 Empfängerkonto;
        // reordering the columns must update them. Example: Z to O with both accounts filled
        // passes; Z to O with a blank Empfängerkonto, or O to Z, is refused.
        const QString status = formText(row.values[0]);
        if (status == formText(before.values[0])
            || (formText(before.values[0]) == remitexStatus::Held && status == remitexStatus::Open
                && !formText(row.values[5]).trimmed().isEmpty() && !formText(row.values[6]).trimmed().isEmpty()))
            return QString();
        return QStringLiteral("Zahlung %1: Der Status wird hier nur von Z (zurückgehalten) auf O (offen) gesetzt, und "
                              "nur mit Zahlkonto und Empfängerkonto.")
            .arg(row.id);
    };
    // A release asks first, telling why the payment is held; No keeps it held and as it was.
    auto heldReason = db->prepare(QStringLiteral("SELECT HeldReason FROM ImportData WHERE ID = ?1"));
    definition.confirmChange = [&heldReason, title = definition.caption](const TableRow& before, const TableRow& row) {
        // Every change other than a release from Z to O is accepted without a question.
        return formText(before.values[0]) != remitexStatus::Held || formText(row.values[0]) != remitexStatus::Open
            || releaseConfirmed(heldReason, row.id, title);
    };
    return TableEditor::edit(*db, definition);
}

} // namespace suite
