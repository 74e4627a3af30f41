/*
 * Serves sql::Catalog lookups for translator tests from a hash of hand-built sources keyed by
 * lower-cased name, so a source name matches in any case. Tables get their columns directly. A
 * saved query is registered by running sql::translate over its text against this same catalog, so
 * the tables it reads must be added before it, and its columns keep the names, types and origins
 * the translation reports. A lookup that names another database succeeds only for Accounts, and is
 * answered by a copy of the local Accounts under the schema jet_db1.
 */
#pragma once
// A fixed catalog for translator tests: a few Finance tables and the saved query viewBookEntries,
// whose columns come from translating its own text, as a connection derives them.

#include "Printing.h"
#include "jet/Constants.h"
#include "jet/sql/Translator.h"

#include <QHash>

namespace jet::test {

class TestCatalog : public sql::Catalog {
public:
    TestCatalog()
    {
        addTable(QStringLiteral("BookEntries"),
            {{"ID", dbLong}, {"Date", dbDate}, {"DocumentID", dbLong}, {"Text", dbText}, {"JournalID", dbLong},
                {"Definitive", dbDate}, {"DefinitiveJournal", dbLong}, {"CreatedBy", dbText}, {"ChangedBy", dbText},
                {"Tag", dbText}});
        addTable(QStringLiteral("Movements"),
            {{"ID", dbLong}, {"EntryID", dbLong}, {"AccountID", dbLong}, {"BalancingAccountID", dbLong},
                {"Amount", dbCurrency}, {"FCAmount", dbCurrency}});
        addTable(QStringLiteral("Accounts"),
            {{"ID", dbLong}, {"Code", dbText}, {"Name", dbText}, {"IsSum", dbBoolean}, {"IsMaster", dbBoolean},
                {"MasterID", dbLong}, {"Class", dbLong}});
        addTable(QStringLiteral("042317temp"), {{"End", dbDate}});
        addQuery(QStringLiteral("viewBookEntries"),
            QStringLiteral("SELECT BookEntries.*, Movements.* FROM BookEntries INNER JOIN Movements "
                           "ON BookEntries.ID = Movements.EntryID"));
    }

    const sql::SourceInfo* find(const QString& database, const QString& name) override
    {
        // A lookup in another database is keyed as database|name, so the copy of Accounts is built
        // on the first call and found in the hash after that; any other unknown key returns
        // nullptr.
        const QString key = (database.isEmpty() ? QString() : database + QStringLiteral("|")) + name.toLower();
        if (!database.isEmpty() && !m_sources.contains(key)
            && name.compare(QStringLiteral("Accounts"), Qt::CaseInsensitive) == 0) {
            sql::SourceInfo info = m_sources.value(QStringLiteral("accounts"));
            info.schema = QStringLiteral("jet_db1");
            m_sources.insert(key, info);
        }
        auto it = m_sources.find(key);
        return it == m_sources.end() ? nullptr : &it.value();
    }

private:
    struct Col {
        const char* name;
        int type;
    };
    void addTable(const QString& name, std::initializer_list<Col> cols)
    {
        sql::SourceInfo info;
        info.name = name;
        for (const Col& c : cols)
            info.columns.push_back(sql::ColumnInfo {QString::fromLatin1(c.name), c.type, {}, QString()});
        m_sources.insert(name.toLower(), info);
    }
    void addQuery(const QString& name, const QString& sqlText)
    {
        const sql::Translation t = sql::translate(sqlText, *this);
        sql::SourceInfo info;
        info.name = name;
        info.isQuery = true;
        for (const sql::ResultColumn& c : t.columns)
            info.columns.push_back(sql::ColumnInfo {c.name, c.type, c.origins, c.originColumn});
        m_sources.insert(name.toLower(), info);
    }

    QHash<QString, sql::SourceInfo> m_sources;
};

} // namespace jet::test
