/*
 * Edits the open year's accounts through forms. Edit creates or updates one account, CreateClient
 * adds an account under a master account, and BookingTextEdit opens the booking-text table editor.
 * Each form is checked, by problemOf or an inline check, before anything is written. Writes go
 * straight to the year's SQLite database, and the year is then reloaded so its account records
 * match.
 */
#include "suite/editors/AccountEditor.h"

#include "suite/dialogs/AskForm.h"
#include "suite/editors/TableEditor.h"
#include "suite/editors/TableEditorDefinition.h"
#include "suite/engine/CurrencyList.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"

#include <algorithm>

namespace suite {

namespace {

// Values that are not strings, such as Null from an optional field, read as "", so callers need
// only test isEmpty.
QString text(const DialogForm& form, const char* name)
{
    const value::Variant& v = form.value(QString::fromLatin1(name));
    return v.isString() ? v.stringValue().trimmed() : QString();
}

bool flag(const DialogForm& form, const char* name)
{
    return form.value(QString::fromLatin1(name)).boolValue();
}

// Returns 0 when no currency has the code; callers treat 0 as "no currency".
int foreignCurrencyId(FinanceYear& year, const QString& code)
{
    auto query = year.db().prepare(QStringLiteral("SELECT ID FROM ForeinCurrencies WHERE Code = ?"));
    query.bind(1, code);
    return query.step() ? stored::longAt(query, 0) : 0;
}

QString foreignCurrencyCode(FinanceYear& year, int id)
{
    auto query = year.db().prepare(QStringLiteral("SELECT Code FROM ForeinCurrencies WHERE ID = ?"));
    query.bind(1, id);
    return query.step() ? query.text(0) : QString();
}

bool hasMovements(FinanceYear& year, int id)
{
    // LIMIT 1 makes the query stop at the first movement of the account.
    auto query = year.db().prepare(QStringLiteral("SELECT 1 FROM Movements WHERE AccountID = ? LIMIT 1"));
    query.bind(1, id);
    return query.step();
}

// Returns the first problem as a German message, or "" when the form may be accepted; current is
// null for a new account. The checks run in this order: code and name, a unique code, parent or
// master but not both, the parent and master kinds, group or master but not both, movements, tax
// code and currency.
QString problemOf(FinanceYear& year, const AccountRecord* current, const DialogForm& f)
{
    const QString code = text(f, "Code");
    if (code.isEmpty() || text(f, "Name").isEmpty())
        return QStringLiteral("Das Konto braucht eine Nummer und eine Bezeichnung.");
    const AccountRecord* same = year.accountByCode(code);
    // A code that is already used passes only when it belongs to the account being edited.
    if (same && (!current || same->id != current->id))
        return QStringLiteral("Die Kontonummer %1 ist schon vergeben.").arg(code);
    const QString parent = text(f, "Parent");
    const QString master = text(f, "Master");
    if (!parent.isEmpty() && !master.isEmpty())
        return QStringLiteral("Ein Konto liegt entweder unter einem Gruppenkonto oder unter einem Sammelkonto.");
    if (!parent.isEmpty()) {
        const AccountRecord* p = year.accountByCode(parent);
        if (!p || !p->isSum)
            return QStringLiteral("Das Gruppenkonto %1 gibt es nicht.").arg(parent);
        // This keeps the group tree free of loops: putting group A under its own child B would be
        // rejected.
        if (current && (p->id == current->id || std::ranges::count(year.subtree(current->id), p->id) > 0))
            return QStringLiteral("Ein Konto kann nicht unter sich selbst liegen.");
    }
    if (!master.isEmpty()) {
        const AccountRecord* m = year.accountByCode(master);
        if (!m || !m->isMaster)
            return QStringLiteral("Das Sammelkonto %1 gibt es nicht.").arg(master);
    }
    if (flag(f, "IsSum") && flag(f, "IsMaster"))
        return QStringLiteral("Ein Konto ist entweder Gruppenkonto oder Sammelkonto.");
    // Applies only when a plain account would turn into a group or master account; one that is
    // already either passes.
    if (current && (flag(f, "IsSum") || flag(f, "IsMaster")) && !current->isSum && !current->isMaster
        && hasMovements(year, current->id))
        return QStringLiteral("Das Konto %1 hat Buchungen und kann kein Gruppen- oder Sammelkonto werden.").arg(code);
    if (!text(f, "TaxCode").isEmpty() && !CurrencyList(year).findCode(text(f, "TaxCode")))
        return QStringLiteral("Den Steuercode '%1' gibt es nicht.").arg(text(f, "TaxCode"));
    if (!text(f, "ForeignCurrency").isEmpty() && !foreignCurrencyId(year, text(f, "ForeignCurrency")))
        return QStringLiteral("Die Fremdwährung '%1' gibt es nicht.").arg(text(f, "ForeignCurrency"));
    return QString();
}

// Takes the highest numeric code among the master's clients, comparing length first so "100" beats
// "99". It returns that code plus one, zero-padded to the same width: "0099" gives "0100", and
// "99" gives "100" because the width is only a minimum. Without clients the result is the master's
// code plus "01", so master "1100" gives "110001".
QString nextClientCode(const FinanceYear& year, const AccountRecord& master)
{
    QString best;
    for (const AccountRecord& a : year.accounts()) {
        bool numeric = false;
        a.code.toLongLong(&numeric);
        if (a.masterId == master.id && numeric
            && (a.code.size() > best.size() || (a.code.size() == best.size() && a.code > best)))
            best = a.code;
    }
    if (best.isEmpty())
        return master.code + QStringLiteral("01");
    return QStringLiteral("%1").arg(best.toLongLong() + 1, int(best.size()), 10, QLatin1Char('0'));
}

} // namespace

// An unknown code opens an empty form for a new account, with that code prefilled; currentId 0
// selects the INSERT below.
void AccountEditor::Edit(const QString& code, const value::Variant&, int, int)
{
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    year->requireChangeable();
    const AccountRecord* current = year->accountByCode(code.trimmed());
    const AccountRecord start = current ? *current : AccountRecord {};
    const int currentId = current ? current->id : 0;
    const CurrencyList taxes(*year);
    const auto tax = start.defaultTaxId ? taxes.find(start.defaultTaxId) : nullptr;
    const AccountRecord* parent = year->account(start.parentId);
    const AccountRecord* master = year->account(start.masterId);

    DialogForm form(QStringLiteral("AccountEditor"),
        current ? QStringLiteral("Konto %1").arg(start.code) : QStringLiteral("Neues Konto"));
    form.add(
        QStringLiteral("Code"), QStringLiteral("Kontonummer"), FieldKind::Text, current ? start.code : code.trimmed());
    form.add(QStringLiteral("Name"), QStringLiteral("Bezeichnung"), FieldKind::Text, start.name);
    form.add(QStringLiteral("Parent"), QStringLiteral("Gruppenkonto"), FieldKind::Text,
        parent ? parent->code : QString(), true);
    form.add(QStringLiteral("Master"), QStringLiteral("Sammelkonto"), FieldKind::Text,
        master ? master->code : QString(), true);
    FormField& cls = form.add(QStringLiteral("Class"), QStringLiteral("Art"), FieldKind::Choice, start.accountClass);
    cls.choices = {{1, QStringLiteral("Bilanz")}, {2, QStringLiteral("Erfolgsrechnung")}};
    form.add(QStringLiteral("IsSum"), QStringLiteral("Gruppenkonto"), FieldKind::Boolean, start.isSum);
    form.add(QStringLiteral("IsMaster"), QStringLiteral("Sammelkonto"), FieldKind::Boolean, start.isMaster);
    form.add(QStringLiteral("DebitSide"), QStringLiteral("Soll-Seite"), FieldKind::Boolean, start.debitSide);
    form.add(QStringLiteral("DeleteOnCloture"), QStringLiteral("Beim Abschluss löschen"), FieldKind::Boolean,
        start.deleteOnCloture);
    form.add(
        QStringLiteral("TaxCode"), QStringLiteral("Steuercode"), FieldKind::Text, tax ? tax->Code() : QString(), true);
    form.add(QStringLiteral("ForeignCurrency"), QStringLiteral("Fremdwährung"), FieldKind::Text,
        start.foreignCurrencyId ? foreignCurrencyCode(*year, start.foreignCurrencyId) : QString(), true);
    const bool confirmed = askForm(
        form, [&](const DialogForm& f) { return problemOf(*year, currentId ? year->account(currentId) : nullptr, f); });
    if (!confirmed)
        return;

    SqliteDb& db = year->db();
    // The column list is used only by the INSERT text.
    const QString columns = QStringLiteral(
        "Code, Name, ParentID, MasterID, Class, IsSum, IsMaster, IsGeneralLedger, DebitSide, DeleteOnCloture, "
        "DefaultTaxID, ForeinCurrencyID");
    SqliteTransaction transaction(db);
    auto write = db.prepare(currentId ? QStringLiteral("UPDATE Accounts SET Code = ?1, Name = ?2, ParentID = ?3, "
                                                       "MasterID = ?4, Class = ?5, IsSum = ?6, IsMaster = ?7, "
                                                       "IsGeneralLedger = ?8, DebitSide = ?9, DeleteOnCloture = ?10, "
                                                       "DefaultTaxID = ?11, ForeinCurrencyID = ?12 WHERE ID = ?13")
                                      : QStringLiteral("INSERT INTO Accounts (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                                                       "?8, ?9, ?10, ?11, ?12)")
                                            .arg(columns));
    // The form passed problemOf, so a non-empty Parent or Master names an existing account.
    const AccountRecord* newParent = year->accountByCode(text(form, "Parent"));
    const AccountRecord* newMaster = year->accountByCode(text(form, "Master"));
    const auto newTax = CurrencyList(*year).findCode(text(form, "TaxCode"));
    write.bind(1, text(form, "Code")).bind(2, text(form, "Name"));
    write.bindIdOrNull(3, text(form, "Parent").isEmpty() || !newParent ? 0 : newParent->id);
    write.bind(4, text(form, "Master").isEmpty() || !newMaster ? 0 : newMaster->id);
    // Class holds the choice value, 1 for balance sheet and 2 for income statement.
    write.bind(5, value::CLng(form.value(QStringLiteral("Class"))))
        .bind(6, stored::fromBool(flag(form, "IsSum")))
        .bind(7, stored::fromBool(flag(form, "IsMaster")))
        .bind(8, stored::fromBool(text(form, "Master").isEmpty()))
        .bind(9, stored::fromBool(flag(form, "DebitSide")))
        .bind(10, stored::fromBool(flag(form, "DeleteOnCloture")));
    write.bindIdOrNull(11, newTax ? newTax->ID() : 0);
    write.bindIdOrNull(
        12, text(form, "ForeignCurrency").isEmpty() ? 0 : foreignCurrencyId(*year, text(form, "ForeignCurrency")));
    // Parameter ?13 exists only in the UPDATE text.
    if (currentId)
        write.bind(13, currentId);
    write.run();
    // The write is committed only after reload and refreshStoredBalances succeed; on failure the
    // year is reloaded and the exception passed on.
    try {
        year->reload();
        year->refreshStoredBalances();
        transaction.commit();
    } catch (...) {
        year->reload();
        throw;
    }
}

// The master may be given as a code string or as a numeric ID. If it names no master account, the
// first master account among year->accounts() is offered, or none.
std::shared_ptr<EngineAccount> AccountEditor::CreateClient(const value::Variant& master)
{
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    year->requireChangeable();
    const AccountRecord* chosen = nullptr;
    if (master.isString())
        chosen = year->accountByCode(master.stringValue().trimmed());
    else if (master.isNumber())
        chosen = year->account(value::CLng(master));
    if (!chosen || !chosen->isMaster) {
        chosen = nullptr;
        for (const AccountRecord& a : year->accounts())
            if (!chosen && a.isMaster)
                chosen = &a;
    }
    DialogForm form(QStringLiteral("CreateClient"), QStringLiteral("Neues Klientenkonto"));
    form.add(
        QStringLiteral("Master"), QStringLiteral("Sammelkonto"), FieldKind::Text, chosen ? chosen->code : QString());
    form.add(QStringLiteral("Code"), QStringLiteral("Kontonummer"), FieldKind::Text,
        chosen ? nextClientCode(*year, *chosen) : QString());
    form.add(QStringLiteral("Name"), QStringLiteral("Bezeichnung"), FieldKind::Text, QString());
    // The master must be a master account, code and name are required, and the code must be
    // unused.
    const bool confirmed = askForm(form, [&year](const DialogForm& f) {
        const AccountRecord* m = year->accountByCode(text(f, "Master"));
        if (!m || !m->isMaster)
            return QStringLiteral("Das Sammelkonto %1 gibt es nicht.").arg(text(f, "Master"));
        if (text(f, "Code").isEmpty() || text(f, "Name").isEmpty())
            return QStringLiteral("Das Konto braucht eine Nummer und eine Bezeichnung.");
        if (year->accountByCode(text(f, "Code")))
            return QStringLiteral("Die Kontonummer %1 ist schon vergeben.").arg(text(f, "Code"));
        return QString();
    });
    if (!confirmed)
        return nullptr;
    // The check guarantees this code names a master account. The client takes its class and debit
    // side, and is stored with IsGeneralLedger 0.
    const AccountRecord m = *year->accountByCode(text(form, "Master"));
    SqliteDb& db = year->db();
    db.prepare(QStringLiteral("INSERT INTO Accounts (Code, Name, MasterID, Class, IsGeneralLedger, DebitSide) "
                              "VALUES (?, ?, ?, ?, 0, ?)"))
        .bind(1, text(form, "Code"))
        .bind(2, text(form, "Name"))
        .bind(3, m.id)
        .bind(4, m.accountClass)
        .bind(5, stored::fromBool(m.debitSide))
        .run();
    year->reload();
    // The engine's account object is looked up by the new code after the reload.
    return m_engine->Accounts()->Item(text(form, "Code"));
}

bool AccountEditor::BookingTextEdit()
{
    // Returns the table editor's result.
    return TableEditor::edit(*m_engine->year(), tableEditors::bookingTexts());
}

} // namespace suite
