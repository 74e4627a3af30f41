#pragma once
// The suite's entry search: criteria on text, account, amount and date, over the open year or over
// all business years of the client. Its answer is an Access condition on the fields of the stored
// query viewBookEntries; every text the user typed is quoted, every number parsed as a number.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class EntrySearchDialog : public value::Object {
public:
    explicit EntrySearchDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; error 91 when no year is open.
    void Show();
    bool Canceled() const { return m_canceled; }
    // The condition, e.g. "(viewBookEntries.Text Like '*Miete*') AND (...)"; "" for every booking.
    const QString& SQL() const { return m_sql; }
    // The criteria in words, for the sheet title.
    const QString& Description() const { return m_description; }
    // "" for the open year; otherwise every year as "file base name,label" joined by ";".
    const QString& Databases() const { return m_databases; }
    // 1 date, 2 date newest first, 3 document, 4 document newest first.
    int SortOrder() const { return m_sortOrder; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    QString m_sql;
    QString m_description;
    QString m_databases;
    int m_sortOrder = 1;
};

} // namespace suite
