#pragma once
// frmAccountCatalog on the form mechanism: the options of the account catalog (sort order, kinds of
// account, the balance and which balance signs to keep). The caller sets the public variables,
// calls Display and reads them back. Every way of closing reads the boxes back; both kinds cleared,
// or the balance asked with no sign kept, count as cancelled. DialogCanceled is never cleared here.

#include "ui/DialogForm.h"

namespace selection {

class AccountCatalogForm {
public:
    static constexpr const char* Kind = "frmAccountCatalog";

    AccountCatalogForm();
    AccountCatalogForm(const AccountCatalogForm&) = delete; // the handlers hold this
    AccountCatalogForm& operator=(const AccountCatalogForm&) = delete;

    bool DialogCanceled = false;
    bool SortByCode = false;
    bool AccountsNormal = false;
    bool AccountsDeleted = false;
    bool SaldoShow = false;
    bool SaldoSoll = false;
    bool SaldoNull = false;
    bool SaldoHaben = false;

    // The boxes from the variables (the three signs follow "Mit Saldo"), the modal show, the
    // variables from the boxes.
    void Display();
    ui::DialogForm& form() { return m_form; }

private:
    void saldoShowRule();
    void unload();

    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Kontenkatalog")};
};

} // namespace selection
