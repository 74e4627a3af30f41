#pragma once
// The account chooser of the account statements: one or several accounts by code, and how their
// statements are written (type, period, journals left out, movements only, newest first, over all
// business years). Mode 8 (AccountChoose) offers every account; mode 6 (ClientAccountChoose) only
// client accounts and also the statement over all business years. Other modes offer every account.

#include "value/Variant.h"

#include <QStringList>
#include <memory>

namespace suite {

class EngineAccount;
class FinanceEngine;

class AccountChooser : public value::Object {
public:
    static constexpr int ModeClientAccounts = 6;

    explicit AccountChooser(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; returns when the dialog is closed. The two further arguments are accepted and
    // change nothing. Error 91 when no year is open.
    void AccountChoose(const value::Variant& mode, const QString& caption,
        const value::Variant& reserved1 = value::Variant::missing(),
        const value::Variant& reserved2 = value::Variant::missing());
    void ClientAccountChoose(const value::Variant& mode, const QString& caption);

    bool Canceled() const { return m_canceled; }
    // The chosen account when exactly one was chosen, else null.
    std::shared_ptr<EngineAccount> Account() const { return m_account; }
    // Every chosen account in the order given, each as the tag-list text "Chk;Code=<code>;Name=<name>"
    // (";" and "=" of a name become blanks).
    const QStringList& Selection() const { return m_selection; }
    bool DetailStatement() const { return m_detailStatement; }
    // 1 statement, 2 last movements, 3 only bookings not posted, 4 only posted ones.
    int StatementType() const { return m_statementType; }
    // Dates, or Null when left open.
    value::Variant DateFrom() const { return m_dateFrom; }
    value::Variant DateTo() const { return m_dateTo; }
    // Journal IDs joined by "," (digits and commas only), "" for none.
    value::Variant JournalsToExclude() const { return m_journalsToExclude; }
    bool TrafficOnly() const { return m_trafficOnly; }
    bool Reverse() const { return m_reverse; }

private:
    void choose(int mode, const QString& caption);

    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    std::shared_ptr<EngineAccount> m_account;
    QStringList m_selection;
    bool m_detailStatement = false;
    int m_statementType = 1;
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    value::Variant m_journalsToExclude = QString();
    bool m_trafficOnly = false;
    bool m_reverse = false;
};

} // namespace suite
