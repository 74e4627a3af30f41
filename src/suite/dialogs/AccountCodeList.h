#pragma once
// What the account report dialogs ask: the accounts, entered as codes ("1; 3400 2030") and handed on as the
// IDs the add-in expects, joined by a separator ("1;45;24"). Codes are looked up in the open year.

#include "suite/dialogs/DialogForm.h"

#include <QString>
#include <optional>

namespace suite {

class FinanceEngine;

// The IDs of the codes (separated by ";", "," or blanks) joined by separator; nullopt when a code
// names no account of the open year.
std::optional<QString> accountIdList(const FinanceEngine& engine, const QString& codes, QChar separator);
// The check of a field of account codes: ids becomes their accountIdList; the message when a code names
// no account, else "".
QString accountsFieldProblem(const DialogForm& form, const QString& field, const FinanceEngine& engine, QChar separator,
    std::optional<QString>& ids);

// The fields every account report dialog shares: "JournalsToExclude" (numbers), "DateFrom" and
// "DateTo" (optional, shown with the business year's bounds when not set), their check and their
// answers (journals as digits and commas, dates or Null).
void addReportFields(DialogForm& form, const FinanceEngine& engine, const value::Variant& journals,
    const value::Variant& from, const value::Variant& to);
QString reportFieldsProblem(const DialogForm& form);
void readReportFields(const DialogForm& form, value::Variant& journals, value::Variant& from, value::Variant& to);

} // namespace suite
