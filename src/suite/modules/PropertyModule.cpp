/*
 * Implements the property module on the billing module's database and on the Finance engine
 * reached through Billing, Reporting and Interface. Each call builds a fresh PropertyBooks from
 * both, so choice lists, readers and editors see the year open at that moment. Choice lists turn
 * the accounts of one type code into a ticked list and map the codes back to IDs. TenantEdit
 * writes its form into LiegTenant or LiegAddress by an update, followed by an insert when no row
 * matched. Nothing here opens or closes a database.
 */
#include "suite/modules/PropertyModule.h"

#include "jet/Database.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/editors/AccountEditor.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/property/ClosingBookings.h"
#include "suite/property/GroupAccountList.h"
#include "suite/property/PropertySetup.h"
#include "suite/property/TenantChooser.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QHash>

namespace suite {

using value::Variant;

std::shared_ptr<FinanceEngine> PropertyModule::Finance() const
{
    // Any missing link in the chain returns null instead of raising.
    if (!m_billing || !m_billing->Reporting() || !m_billing->Reporting()->Interface())
        return nullptr;
    return m_billing->Reporting()->Interface()->FinanceEngine();
}

std::shared_ptr<PropertyBooks> PropertyModule::Books() const
{
    return std::make_shared<PropertyBooks>(Finance(), Database());
}

QString PropertyModule::choose(int typeCode) const
{
    const auto books = Books();
    QList<ui::ListItem> items;
    QHash<QString, int> idOf;
    // Codes serve as list keys and the hash maps each code back to its ID; two accounts with the
    // same code would keep only the later ID.
    for (const auto& account : books->AllOfType(typeCode)) {
        items << ui::ListItem {account->Code(), account->DisplayName(), false};
        idOf.insert(account->Code(), account->ID());
    }
    DialogForm form(QStringLiteral("PropertySelection"), m_selectionCaption);
    form.addList(QStringLiteral("Accounts"), m_selectionCaption, items);
    // Cancelling returns "", the same as ticking nothing.
    if (!askForm(form))
        return QString();
    QStringList ids;
    for (const QString& code : form.tickedKeys(QStringLiteral("Accounts")))
        ids << QString::number(idOf.value(code));
    return ids.join(QLatin1Char(';'));
}

std::shared_ptr<GroupAccountList> PropertyModule::GroupAccounts() const
{
    return std::make_shared<GroupAccountList>(Books());
}

std::shared_ptr<PropertySetup> PropertyModule::Setup()
{
    // The first call creates the setup; later calls hand the same object fresh books, so it reads
    // the year open now.
    if (!m_setup)
        m_setup = std::make_shared<PropertySetup>(Books());
    else
        m_setup->setBooks(Books());
    return m_setup;
}

std::shared_ptr<ClosingBookings> PropertyModule::ClosingBookings() const
{
    return std::make_shared<suite::ClosingBookings>(Books());
}

std::shared_ptr<TenantChooser> PropertyModule::TenantChooser() const
{
    return std::make_shared<suite::TenantChooser>(Database());
}

bool PropertyModule::TenantEdit(long accountId)
{
    const auto books = Books();
    const auto account = books->Account(Variant(std::int32_t(accountId)));
    // The account is looked up before the database is checked, so an unknown ID raises
    // InvalidProcedureCall even with no database open.
    if (!account)
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Konto %1 nicht gefunden.").arg(accountId));
    const auto db = Database();
    if (!db)
        throw value::Error(
            value::err::ObjectVariableNotSet, QStringLiteral("Keine Liegenschaften-Datenbank geöffnet."));
    // Values are spliced into the SQL text rather than bound: texts pass through AccessText, and
    // empty values become the literal Null.
    const QString code = AccessText(account->Code());
    const auto text = [](const Variant& v) { return v.isNull() ? QStringLiteral("Null") : AccessText(value::CStr(v)); };
    // Dates are written as their serial number with no decimals, e.g. serial 45000 gives 45000.
    const auto date = [](const Variant& v) {
        return v.isNull() ? QStringLiteral("Null") : QString::number(value::CDate(v).serial(), 'f', 0);
    };
    DialogForm form(QStringLiteral("TenantEdit"), account->DisplayName());
    // Type code 70 is the one TenantIDs lists; every other account type gets the address form
    // below.
    if (account->TypeCode() == 70) {
        const TenantData data = books->Tenant(account->Code());
        form.add(QStringLiteral("EntryDate"), QStringLiteral("Eintritt"), FieldKind::Date, data.EntryDate, true);
        form.add(QStringLiteral("ExitDate"), QStringLiteral("Austritt"), FieldKind::Date, data.ExitDate, true);
        form.add(QStringLiteral("Name"), QStringLiteral("Name"), FieldKind::Text, data.Name, true);
        form.add(QStringLiteral("Street"), QStringLiteral("Strasse"), FieldKind::Text, data.Street, true);
        form.add(QStringLiteral("ZipCode"), QStringLiteral("PLZ"), FieldKind::Text, data.ZipCode, true);
        form.add(QStringLiteral("City"), QStringLiteral("Ort"), FieldKind::Text, data.City, true);
        form.add(QStringLiteral("Phone"), QStringLiteral("Telefon"), FieldKind::Text, data.Phone, true);
        // The check refuses to save when the exit date lies before the entry date; leaving either
        // date empty skips it.
        if (!askForm(form, [](const DialogForm& f) {
                const Variant& entry = f.value(QStringLiteral("EntryDate"));
                const Variant& exit = f.value(QStringLiteral("ExitDate"));
                if (!entry.isNull() && !exit.isNull() && value::CDate(exit) < value::CDate(entry))
                    return QStringLiteral("Der Austritt liegt vor dem Eintritt.");
                return QString();
            }))
            return false;
        const auto v = [&form](const char* name) { return form.value(QString::fromLatin1(name)); };
        const QString values = QStringLiteral("T_EntryDate = %1, T_ExitDate = %2, T_Name = %3, T_Street = %4, "
                                              "T_ZipCode = %5, T_City = %6, T_Phone = %7")
                                   .arg(date(v("EntryDate")), date(v("ExitDate")), text(v("Name")), text(v("Street")),
                                       text(v("ZipCode")), text(v("City")), text(v("Phone")));
        // The update runs first and the insert only when no row matched, so a tenant without a
        // LiegTenant row gets one on its first save.
        db->Execute(QStringLiteral("UPDATE LiegTenant SET %1 WHERE T_Code = %2").arg(values, code));
        if (db->RecordsAffected() == 0)
            db->Execute(QStringLiteral("INSERT INTO LiegTenant (T_Code, T_EntryDate, T_ExitDate, T_Name, T_Street, "
                                       "T_ZipCode, T_City, T_Phone) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                            .arg(code, date(v("EntryDate")), date(v("ExitDate")), text(v("Name")), text(v("Street")),
                                text(v("ZipCode")), text(v("City")), text(v("Phone"))));
        // True follows from the confirmed form; errors of Execute come from the database layer.
        return true;
    }
    // Every account that is not of type 70 edits only name and address, in LiegAddress.
    const AddressData data = books->Address(account->Code());
    form.add(QStringLiteral("Name"), QStringLiteral("Name"), FieldKind::Text, data.Name, true);
    form.add(QStringLiteral("Street"), QStringLiteral("Strasse"), FieldKind::Text, data.Street, true);
    form.add(QStringLiteral("ZipCode"), QStringLiteral("PLZ"), FieldKind::Text, data.ZipCode, true);
    form.add(QStringLiteral("City"), QStringLiteral("Ort"), FieldKind::Text, data.City, true);
    if (!askForm(form))
        return false;
    const auto v = [&form](const char* name) { return form.value(QString::fromLatin1(name)); };
    db->Execute(QStringLiteral("UPDATE LiegAddress SET A_Name = %1, A_Street = %2, A_ZipCode = %3, A_City = %4 "
                               "WHERE A_Code = %5")
                    .arg(text(v("Name")), text(v("Street")), text(v("ZipCode")), text(v("City")), code));
    if (db->RecordsAffected() == 0)
        db->Execute(QStringLiteral("INSERT INTO LiegAddress (A_Code, A_Name, A_Street, A_ZipCode, A_City) "
                                   "VALUES (%1, %2, %3, %4, %5)")
                        .arg(code, text(v("Name")), text(v("Street")), text(v("ZipCode")), text(v("City"))));
    return true;
}

void PropertyModule::AccountsEdit(bool Objects)
{
    const auto books = Books();
    // Objects selects type 30, otherwise type 10; the editor opens on the first account in the
    // order AllOfType returns.
    const auto first = books->AllOfType(Objects ? 30 : 10);
    if (!m_billing || !m_billing->Reporting() || !m_billing->Reporting()->Interface())
        throw value::Error(value::err::ObjectVariableNotSet);
    const auto editor = m_billing->Reporting()->Interface()->AccountEditor();
    if (!editor)
        throw value::Error(value::err::ObjectVariableNotSet);
    // With no account of that type, the editor is opened with an empty code.
    editor->Edit(first.isEmpty() ? QString() : first.front()->Code());
}

} // namespace suite
