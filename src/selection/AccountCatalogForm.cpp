/*
 * Builds the account catalog options on a DialogForm, copies the public variables into its fields,
 * shows it modally and copies the fields back. The three balance sign boxes follow "Mit Saldo"
 * through saldoShowRule, which runs on each change of that box and once before the show.
 */
#include "selection/AccountCatalogForm.h"

#include "ui/FormUi.h"
#include "value/Conversions.h"

namespace selection {

namespace {

// The sign boxes in the order Soll, Null, Haben; the constructor and unload index them 0 to 2, and
// saldoShowRule walks all three together.
const QStringList SignBoxes {
    QStringLiteral("chkSaldoSoll"), QStringLiteral("chkSaldoNull"), QStringLiteral("chkSaldoHaben")};

} // namespace

AccountCatalogForm::AccountCatalogForm()
{
    m_form.setButtonCaptions(QStringLiteral("&Ok"), QStringLiteral("Abbruch"));
    using ui::FieldKind;
    ui::FormField& sort = m_form.add(QStringLiteral("optSort"), QStringLiteral("Sortieren"), FieldKind::Choice, 0);
    sort.optionButtons = true;
    sort.choices = {{0, QStringLiteral("Nach Kontoname")}, {1, QStringLiteral("Nach Kontonummer")}};
    m_form.add(QStringLiteral("chkNormal"), QStringLiteral("Aktive Konten"), FieldKind::Boolean, false);
    m_form.add(QStringLiteral("chkDeleted"), QStringLiteral("Zum Löschen markierte Konten"), FieldKind::Boolean, false);
    m_form.add(QStringLiteral("chkSaldoShow"), QStringLiteral("Mit Saldo"), FieldKind::Boolean, false).onChange
        = [this] { saldoShowRule(); };
    m_form.add(SignBoxes[0], QStringLiteral("Soll (Klientenschulden)"), FieldKind::Boolean, false);
    m_form.add(SignBoxes[1], QStringLiteral("Null"), FieldKind::Boolean, false);
    m_form.add(SignBoxes[2], QStringLiteral("Haben (Klientenhuthaben)"), FieldKind::Boolean, false);
}

void AccountCatalogForm::saldoShowRule()
{
    // Ticking "Mit Saldo" ticks and enables all three signs, and clearing it clears and disables
    // them, so no sign is left over from an earlier balance choice.
    const bool show = m_form.value(QStringLiteral("chkSaldoShow")).boolValue();
    for (const QString& name : SignBoxes) {
        m_form.setValue(name, show);
        m_form.setEnabled(name, show);
    }
}

void AccountCatalogForm::Display()
{
    m_form.setValue(QStringLiteral("chkNormal"), AccountsNormal);
    m_form.setValue(QStringLiteral("chkDeleted"), AccountsDeleted);
    m_form.setValue(QStringLiteral("optSort"), SortByCode ? 1 : 0);
    m_form.setValue(QStringLiteral("chkSaldoShow"), SaldoShow);
    // Run after the values are set so the signs follow SaldoShow: with SaldoShow true all three
    // start ticked, whatever SaldoSoll, SaldoNull and SaldoHaben held before.
    saldoShowRule();
    if (!ui::formUi().runForm(m_form))
        DialogCanceled = true;
    unload();
}

void AccountCatalogForm::unload()
{
    const auto box = [this](const QString& name) { return m_form.value(name).boolValue(); };
    AccountsNormal = box(QStringLiteral("chkNormal"));
    AccountsDeleted = box(QStringLiteral("chkDeleted"));
    // Option value 1 is "Nach Kontonummer"; any other value sorts by name.
    SortByCode = value::CLng(m_form.value(QStringLiteral("optSort"))) == 1;
    if (!AccountsNormal && !AccountsDeleted)
        DialogCanceled = true;
    SaldoShow = box(QStringLiteral("chkSaldoShow"));
    SaldoSoll = box(SignBoxes[0]);
    SaldoNull = box(SignBoxes[1]);
    SaldoHaben = box(SignBoxes[2]);
    if (SaldoShow && !SaldoSoll && !SaldoNull && !SaldoHaben)
        DialogCanceled = true;
}

} // namespace selection
