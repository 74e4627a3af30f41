/*
 * Edits a table of payment accounts, either the whole list in a generic table editor or one row by
 * its key in a form. The constructor fixes the table, the editors' name prefix, the caption and
 * whether the table has a BookingText column, and both editors use them. Edit reads the row and
 * shows a form whose check refuses an account code that accountProblem rejects. It fills an empty
 * name from Finance and writes an update or an insert in a transaction only when something
 * changed.
 */
#include "suite/remitex/PaymentAccountList.h"

#include "suite/dialogs/AskForm.h"
#include "suite/editors/TableEditor.h"
#include "suite/editors/TableEditorDefinition.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "value/Conversions.h"

namespace suite {

namespace {

// An empty variant gives an empty string, any other value its trimmed text, so blank form fields
// count as empty.
QString textOf(const value::Variant& v)
{
    return v.hasValue() ? value::CStr(v).trimmed() : QString();
}

} // namespace

PaymentAccountList::PaymentAccountList(
    RemitexModule& module, QString table, QString kind, QString caption, bool withText)
    : m_module(module)
    , m_table(std::move(table))
    , m_kind(std::move(kind))
    , m_caption(std::move(caption))
    , m_withText(withText)
{
}

bool PaymentAccountList::EditList()
{
    const auto db = m_module.openStore();
    TableEditorDefinition definition;
    // The list editor is named kind + "List" and the single-account form kind + "Edit", so the two
    // forms of one table keep separate names.
    definition.kind = m_kind + QStringLiteral("List");
    definition.caption = m_caption;
    definition.table = m_table;
    definition.columns = {{QStringLiteral("Key"), QStringLiteral("Schlüssel"), FieldKind::Text},
        {QStringLiteral("AccountCode"), QStringLiteral("Konto"), FieldKind::Text, true},
        {QStringLiteral("AccountName"), QStringLiteral("Name"), FieldKind::Text, true}};
    if (m_withText)
        definition.columns.push_back(
            {QStringLiteral("BookingText"), QStringLiteral("Standard-Buchungstext"), FieldKind::Text, true});
    definition.orderBy = QStringLiteral("Key");
    // The result is whatever the table editor reports; nothing else is stored here.
    return TableEditor::edit(*db, definition);
}

// An empty code, or a missing interface, engine or Finance database, returns no problem without
// looking anything up and leaves name as it was. Only a code that exists and is neither a sum nor
// a master account fills name.
QString PaymentAccountList::accountProblem(const QString& code, QString& name) const
{
    const auto suiteInterface = m_module.Interface();
    const auto engine = suiteInterface ? suiteInterface->FinanceEngine() : nullptr;
    if (code.isEmpty() || !engine || !engine->Database())
        return QString();
    const AccountRecord* account = engine->year()->accountByCode(code);
    if (!account)
        return QStringLiteral("Das Konto %1 besteht in der Finanzbuchhaltung nicht.").arg(code);
    if (account->isSum || account->isMaster)
        return QStringLiteral("Auf das Sammelkonto %1 %2 kann nicht gebucht werden.").arg(code, account->name);
    name = account->name;
    return QString();
}

bool PaymentAccountList::Edit(const QString& key)
{
    // A key of only spaces asks nothing and returns false before the store is opened.
    if (key.trimmed().isEmpty())
        return false;
    const auto db = m_module.openStore();
    // The table name is placed into the SQL text, while the key is bound. The BookingText column
    // is selected only with m_withText, so index 3 is read only then.
    auto current = db->prepare(QStringLiteral("SELECT ID, AccountCode, AccountName%1 FROM %2 WHERE \"Key\" = ?")
                                   .arg(m_withText ? QStringLiteral(", BookingText") : QString(), m_table));
    current.bind(1, key.trimmed());
    const bool known = current.step();
    // An unknown key leaves id 0 and all texts empty, so the form opens blank and the write below
    // becomes an insert.
    const std::int64_t id = known ? current.int64(0) : 0;
    const QString code = known ? current.text(1) : QString();
    const QString name = known ? current.text(2) : QString();
    const QString text = known && m_withText ? current.text(3) : QString();
    current.reset();

    DialogForm form(m_kind + QStringLiteral("Edit"), m_caption);
    form.add(QStringLiteral("Key"), QStringLiteral("Schlüssel"), FieldKind::Text, key.trimmed()).readOnly = true;
    form.add(QStringLiteral("AccountCode"), QStringLiteral("Konto"), FieldKind::Text, code, true);
    form.add(QStringLiteral("AccountName"), QStringLiteral("Name"), FieldKind::Text, name, true);
    if (m_withText)
        form.add(QStringLiteral("BookingText"), QStringLiteral("Standard-Buchungstext"), FieldKind::Text, text, true);
    // The form's check returns accountProblem's text for the entered code; the Finance name it
    // finds is discarded here.
    const bool confirmed = askForm(form, [this](const DialogForm& f) {
        QString found;
        return accountProblem(textOf(f.value(QStringLiteral("AccountCode"))), found);
    });
    if (!confirmed)
        return false;
    const QString newCode = textOf(form.value(QStringLiteral("AccountCode")));
    QString newName = textOf(form.value(QStringLiteral("AccountName")));
    QString financeName;
    // The code was already checked by the form, so only the Finance name is wanted from this
    // second call. For instance, a blank name with a valid code takes that account's name from
    // Finance.
    accountProblem(newCode, financeName);
    if (newName.isEmpty())
        newName = financeName;
    const QString newText = m_withText ? textOf(form.value(QStringLiteral("BookingText"))) : QString();
    // Only a known row whose code, name and text are all unchanged is skipped; a new key is always
    // inserted, even with empty fields.
    if (known && newCode == code && newName == name && newText == text)
        return false;

    SqliteTransaction transaction(*db);
    // Numbered parameters let both statements share the bindings below: ?1 code, ?2 name, ?3 text,
    // ?4 the row ID for an update, ?5 the key for an insert.
    auto store = db->prepare(known
            ? QStringLiteral("UPDATE %1 SET AccountCode = ?1, AccountName = ?2%2 WHERE ID = ?4")
                  .arg(m_table, m_withText ? QStringLiteral(", BookingText = ?3") : QString())
            : QStringLiteral("INSERT INTO %1 (AccountCode, AccountName, \"Key\"%2) VALUES (?1, ?2, ?5%3)")
                  .arg(m_table, m_withText ? QStringLiteral(", BookingText") : QString(),
                      m_withText ? QStringLiteral(", ?3") : QString()));
    store.bindTextOrNull(1, newCode).bindTextOrNull(2, newName);
    if (m_withText)
        store.bindTextOrNull(3, newText);
    if (known)
        store.bind(4, id);
    else
        store.bind(5, key.trimmed());
    store.run();
    transaction.commit();
    return true;
}

} // namespace suite
