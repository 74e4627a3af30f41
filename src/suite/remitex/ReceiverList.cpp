/*
 * Edits the receiver accounts and the default receiver kept in Setup's first row. DefaultEdit
 * reads the current default, shows it in a form whose account is checked by accountProblem,
 * normalises the answer and writes it only when it differs.
 */
#include "suite/remitex/ReceiverList.h"

#include "suite/dialogs/AskForm.h"
#include "suite/modules/RemitexModule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "value/Conversions.h"

namespace suite {

ReceiverList::ReceiverList(RemitexModule& module)
    : PaymentAccountList(
        module, QStringLiteral("Receiver"), QStringLiteral("Receiver"), QStringLiteral("Empfängerkonten"), true)
{
}

bool ReceiverList::Edit(const QString& key, const QString&, const QString&)
{
    // Forwards to the inherited one-key Edit and ignores the two texts.
    return Edit(key);
}

bool ReceiverList::DefaultEdit()
{
    const auto db = module().openStore();
    auto current = db->prepare(
        QStringLiteral("SELECT ID, DefaultAccountCode, DefaultAccountName, DefaultBookingText FROM Setup ORDER BY ID"));
    const bool found = current.step();
    // Without a Setup row, the form starts empty and the update targets ID 1.
    const std::int64_t id = found ? current.int64(0) : 1;
    const QStringList before {
        found ? current.text(1) : QString(), found ? current.text(2) : QString(), found ? current.text(3) : QString()};
    current.reset();

    DialogForm form(QStringLiteral("ReceiverDefault"), QStringLiteral("Standard-Empfängerkonto"));
    const QStringList names {
        QStringLiteral("AccountCode"), QStringLiteral("AccountName"), QStringLiteral("BookingText")};
    const QStringList labels {QStringLiteral("Konto"), QStringLiteral("Name"), QStringLiteral("Standard-Buchungstext")};
    for (int i = 0; i < names.size(); ++i)
        form.add(names[i], labels[i], FieldKind::Text, before[i], true);
    const auto textOf = [](const value::Variant& v) { return v.hasValue() ? value::CStr(v).trimmed() : QString(); };
    const bool confirmed = askForm(form, [&](const DialogForm& f) {
        QString name;
        // Only the account code is validated. The Finance name found here is dropped and looked up
        // again after confirmation.
        return accountProblem(textOf(f.value(names[0])), name);
    });
    if (!confirmed)
        return false;
    QStringList after;
    for (const QString& name : names)
        after.append(textOf(form.value(name)));
    QString financeName;
    accountProblem(after[0], financeName);
    // An empty account clears all three fields, which removes the default. A code given without a
    // name takes the Finance account's name.
    if (after[0].isEmpty())
        after = QStringList {QString(), QString(), QString()};
    else if (after[1].isEmpty())
        after[1] = financeName;
    // Unchanged values skip the transaction and report false, just as a cancelled form does.
    if (after == before)
        return false;
    SqliteTransaction transaction(*db);
    auto store = db->prepare(QStringLiteral(
        "UPDATE Setup SET DefaultAccountCode = ?1, DefaultAccountName = ?2, DefaultBookingText = ?3 WHERE ID = ?4"));
    store.bindTextOrNull(1, after[0]).bindTextOrNull(2, after[1]).bindTextOrNull(3, after[2]).bind(4, id).run();
    transaction.commit();
    return true;
}

} // namespace suite
