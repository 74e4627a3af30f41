/*
 * Shared helpers for the account report dialogs. addReportFields adds the journal and date fields
 * before askForm. accountsFieldProblem and reportFieldsProblem run inside its check callback.
 * readReportFields reads the checked answers after confirmation. accountIdList turns typed codes
 * into the IDs of the open year's accounts.
 */
#include "suite/dialogs/AccountCodeList.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/NumberList.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"

#include <QRegularExpression>
#include <QStringList>

namespace suite {

std::optional<QString> accountIdList(const FinanceEngine& engine, const QString& codes, QChar separator)
{
    // Runs of ";", "," or whitespace split the codes, and empty pieces are dropped. "1; 3400 2030"
    // gives three codes; an empty text gives "" rather than nullopt.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QStringList ids;
    const auto accounts = engine.Accounts();
    for (const QString& code : codes.split(separators, Qt::SkipEmptyParts)) {
        const auto account = accounts->Item(code);
        // The first unknown code voids the whole list.
        if (!account)
            return std::nullopt;
        ids << QString::number(account->ID());
    }
    return ids.join(separator);
}

void addReportFields(DialogForm& form, const FinanceEngine& engine, const value::Variant& journals,
    const value::Variant& from, const value::Variant& to)
{
    form.add(QStringLiteral("JournalsToExclude"), QStringLiteral("Journale weglassen (Nummern)"), FieldKind::Text,
        journals.hasValue() ? journals : value::Variant(QString()), true);
    form.add(QStringLiteral("DateFrom"), QStringLiteral("Von"), FieldKind::Date,
        value::IsDate(from) ? from : value::Variant(engine.YearBegin()), true);
    form.add(QStringLiteral("DateTo"), QStringLiteral("Bis"), FieldKind::Date,
        value::IsDate(to) ? to : value::Variant(engine.YearEnd()), true);
}

QString accountsFieldProblem(const DialogForm& form, const QString& field, const FinanceEngine& engine, QChar separator,
    std::optional<QString>& ids)
{
    // ids is overwritten on every check, with nullopt on failure, so after confirmation it holds
    // the accepted list.
    ids = accountIdList(engine, form.value(field).stringValue(), separator);
    return ids ? QString() : QStringLiteral("Geben Sie bestehende Kontonummern ein.");
}

QString reportFieldsProblem(const DialogForm& form)
{
    const value::Variant& journals = form.value(QStringLiteral("JournalsToExclude"));
    if (journals.isString() && !parseNumberList(journals.stringValue()))
        return QStringLiteral("Geben Sie die Journale als Nummern ein, durch Kommas getrennt.");
    const value::Variant& from = form.value(QStringLiteral("DateFrom"));
    const value::Variant& to = form.value(QStringLiteral("DateTo"));
    // The period is checked only when both fields hold dates, so an open end passes.
    if (value::IsDate(from) && value::IsDate(to))
        return periodProblem(form, QStringLiteral("DateFrom"), QStringLiteral("DateTo"));
    return QString();
}

void readReportFields(const DialogForm& form, value::Variant& journals, value::Variant& from, value::Variant& to)
{
    const value::Variant& list = form.value(QStringLiteral("JournalsToExclude"));
    // The dereference relies on reportFieldsProblem having accepted the list.
    journals = list.isString() ? joinNumberList(*parseNumberList(list.stringValue())) : QString();
    from = form.value(QStringLiteral("DateFrom"));
    to = form.value(QStringLiteral("DateTo"));
}

} // namespace suite
