/*
 * Show fills a form from the current members and checks every listed master code against the
 * engine's AccountMasters. On confirmation it stores the values back and builds m_selection from
 * the parts "1" for the balance sheet, "2" for the income statement and the ID of each listed
 * master, joined with ';'. m_canceled stays true unless the whole sequence completes.
 */
#include "suite/dialogs/AccountCatalogDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/NumberList.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/MasterAccountList.h"

namespace suite {

namespace {

// FlagNames and FlagLabels run in parallel, seven entries each, indexed together with m_flags.
const char* const FlagNames[]
    = {"SortByCode", "AccountsNormal", "AccountsDeleted", "SaldoShow", "SaldoSoll", "SaldoNull", "SaldoHaben"};
const char* const FlagLabels[] = {"Nach Kontonummer sortieren", "Aktive Konten", "Zu löschende Konten", "Mit Saldo",
    "Saldi im Soll", "Nullsaldi", "Saldi im Haben"};

// A field that is not a string yields an empty list.
QStringList codesOf(const value::Variant& field)
{
    return field.isString() ? splitCodeList(field.stringValue()) : QStringList();
}

} // namespace

void AccountCatalogDialog::Show(const value::Variant&)
{
    DialogForm form(QStringLiteral("AccountCatalogDialog"), QStringLiteral("Kontenkatalog"));
    form.add(QStringLiteral("Balance"), QStringLiteral("Bilanz"), FieldKind::Boolean, m_balance);
    form.add(QStringLiteral("Income"), QStringLiteral("Erfolgsrechnung"), FieldKind::Boolean, m_income);
    form.add(QStringLiteral("Masters"), QStringLiteral("Sammelkonten (Nummern, durch ; getrennt)"), FieldKind::Text,
        m_masters, true);
    for (int i = 0; i < 7; ++i)
        form.add(QString::fromLatin1(FlagNames[i]), QString::fromUtf8(FlagLabels[i]), FieldKind::Boolean, m_flags[i]);

    const auto masters = m_engine->AccountMasters();
    // Set before the form opens, so a declined form leaves the dialog marked canceled.
    m_canceled = true;
    // The validator returns an error text for the first code that is not a master; an empty string
    // accepts the form.
    const bool confirmed = askForm(form, [&](const DialogForm& f) {
        for (const QString& code : codesOf(f.value(QStringLiteral("Masters"))))
            if (!masters->Item(code))
                return QStringLiteral("Das Konto '%1' ist kein Sammelkonto.").arg(code);
        return QString();
    });
    if (!confirmed)
        return;
    m_balance = form.value(QStringLiteral("Balance")).boolValue();
    m_income = form.value(QStringLiteral("Income")).boolValue();
    const QStringList codes = codesOf(form.value(QStringLiteral("Masters")));
    // Splitting and joining again normalizes the stored list with ';' separators.
    m_masters = codes.join(QLatin1Char(';'));
    QStringList sections;
    if (m_balance)
        sections.append(QStringLiteral("1"));
    if (m_income)
        sections.append(QStringLiteral("2"));
    for (const QString& code : codes)
        sections.append(QString::number(masters->Item(code)->ID()));
    // For example, both boxes ticked and one master with ID 17 give "1;2;17".
    m_selection = sections.join(QLatin1Char(';'));
    for (int i = 0; i < 7; ++i)
        m_flags[i] = form.value(QString::fromLatin1(FlagNames[i])).boolValue();
    m_canceled = false;
}

} // namespace suite
