/*
 * Builds the account-statement form, checks its answers in a callback before askForm lets it
 * close, then copies them into the members. AccountChoose and ClientAccountChoose only settle the
 * mode and hand on to choose. Mode 6 accepts client accounts only (MasterID not 0) and adds the
 * all-years option. Every other mode accepts any account. Canceled stays true unless every answer
 * has been stored.
 */
#include "suite/dialogs/AccountChooser.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/NumberList.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"

namespace suite {

namespace {

// A field that is not a string, such as an empty or Null one, gives no codes, so the check reports
// that no account was chosen.
QStringList codesOf(const value::Variant& field)
{
    return field.isString() ? splitCodeList(field.stringValue()) : QStringList();
}

// Blanking ";" and "=" keeps the tag list parseable: code 1020 named "Bank;Zins=2" gives
// "Chk;Code=1020;Name=Bank Zins 2".
QString selectionEntry(const EngineAccount& account)
{
    QString name = account.Name();
    name.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1Char('='), QLatin1Char(' '));
    return QStringLiteral("Chk;Code=%1;Name=%2").arg(account.Code(), name);
}

} // namespace

void AccountChooser::AccountChoose(
    const value::Variant& mode, const QString& caption, const value::Variant&, const value::Variant&)
{
    // A missing mode becomes 0, which is not ModeClientAccounts, so every account is accepted. The
    // two trailing arguments are never read.
    choose(mode.hasValue() ? value::CLng(mode) : 0, caption);
}

void AccountChooser::ClientAccountChoose(const value::Variant& mode, const QString& caption)
{
    // Only a missing mode defaults to client accounts; a given mode other than 6 accepts every
    // account.
    choose(mode.hasValue() ? value::CLng(mode) : ModeClientAccounts, caption);
}

void AccountChooser::choose(int mode, const QString& caption)
{
    const bool clients = mode == ModeClientAccounts;
    // An empty caption falls back to the default title.
    DialogForm form(QStringLiteral("AccountChooser"), caption.isEmpty() ? QStringLiteral("Konto wählen") : caption);
    // Preset with the account of the last confirmed choice, which is set only when exactly one
    // code was chosen.
    form.add(QStringLiteral("Accounts"), QStringLiteral("Konten (Nummern, durch ; getrennt)"), FieldKind::Text,
        m_account ? m_account->Code() : QString());
    FormField& type = form.add(QStringLiteral("StatementType"), QStringLiteral("Auszug"), FieldKind::Choice, 1);
    type.choices = {{1, QStringLiteral("Kontoauszug")}, {2, QStringLiteral("Letzte 50 Bewegungen")},
        {3, QStringLiteral("Nur unverbuchte Buchungen")}, {4, QStringLiteral("Nur verbuchte Buchungen")}};
    // Both dates are optional fields, preset with the open year's bounds.
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date, m_engine->YearBegin(), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date, m_engine->YearEnd(), true);
    form.add(QStringLiteral("JournalsToExclude"), QStringLiteral("Journale weglassen (Nummern)"), FieldKind::Text,
        QString(), true);
    form.add(
        QStringLiteral("TrafficOnly"), QStringLiteral("Nur Verkehr, ohne Eingangssaldo"), FieldKind::Boolean, false);
    form.add(QStringLiteral("Reverse"), QStringLiteral("Neueste zuerst"), FieldKind::Boolean, false);
    // This field exists only in client mode, and the answer is read only in that mode.
    if (clients)
        form.add(
            QStringLiteral("DetailStatement"), QStringLiteral("Über alle Geschäftsjahre"), FieldKind::Boolean, false);

    // Fetched once, so the check and the reading after it look codes up in the same collection.
    const auto accounts = m_engine->Accounts();
    // Set before asking, so a cancelled form leaves Canceled true.
    m_canceled = true;
    // The check returns "" to accept; any other text is shown and keeps the form open.
    const bool confirmed = askForm(form, [&](const DialogForm& f) {
        const QStringList codes = codesOf(f.value(QStringLiteral("Accounts")));
        if (codes.isEmpty())
            return QStringLiteral("Wählen Sie mindestens ein Konto.");
        for (const QString& code : codes) {
            const auto account = accounts->Item(code);
            if (!account)
                return QStringLiteral("Das Konto '%1' gibt es nicht.").arg(code);
            if (clients && account->MasterID() == 0)
                return QStringLiteral("Das Konto '%1' ist kein Klientenkonto.").arg(code);
        }
        const value::Variant& journals = f.value(QStringLiteral("JournalsToExclude"));
        // An unparsable journal list is refused here, which lets the reading below dereference the
        // parse result.
        if (journals.isString() && !parseNumberList(journals.stringValue()))
            return QStringLiteral("Geben Sie die Journale als Nummern ein, durch Kommas getrennt.");
        const value::Variant& from = f.value(QStringLiteral("DateFrom"));
        const value::Variant& to = f.value(QStringLiteral("DateTo"));
        // A period with an open end passes; only two given dates with the end first are refused.
        if (from.hasValue() && to.hasValue() && to.dateValue() < from.dateValue())
            return QStringLiteral("Geben Sie einen Zeitraum an, dessen Ende nicht vor dem Anfang liegt.");
        return QString();
    });
    if (!confirmed)
        return;

    const QStringList codes = codesOf(form.value(QStringLiteral("Accounts")));
    m_selection.clear();
    // Dereferenced without a test because the check refused every code that Item does not find.
    for (const QString& code : codes)
        m_selection.append(selectionEntry(*accounts->Item(code)));
    m_account = codes.size() == 1 ? accounts->Item(codes.first()) : nullptr;
    m_statementType = form.value(QStringLiteral("StatementType")).integralValue();
    m_dateFrom = form.value(QStringLiteral("DateFrom"));
    m_dateTo = form.value(QStringLiteral("DateTo"));
    const value::Variant& journals = form.value(QStringLiteral("JournalsToExclude"));
    // The journal numbers are stored re-joined by joinNumberList rather than as typed.
    m_journalsToExclude = journals.isString() ? joinNumberList(*parseNumberList(journals.stringValue())) : QString();
    m_trafficOnly = form.value(QStringLiteral("TrafficOnly")).boolValue();
    m_reverse = form.value(QStringLiteral("Reverse")).boolValue();
    // The "clients &&" keeps this false outside client mode, where the field was never added.
    m_detailStatement = clients && form.value(QStringLiteral("DetailStatement")).boolValue();
    m_canceled = false;
}

} // namespace suite
