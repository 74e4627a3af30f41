#pragma once
// The result dialog: balance sheet and income statement of chosen accounts (entered as codes, handed
// over as IDs) with period, journals to leave out and the options of the result report. The caller
// may set the values shown before Show and reads them back after it.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class ResultDialog : public value::Object {
public:
    explicit ResultDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; error 91 when no year is open.
    void Show();
    bool Canceled() const { return m_canceled; }
    // Account IDs joined by ";" (the roots 1 and 2 when the user left the field as it was shown).
    QString AccountIDs() const { return m_accountIds; }

    value::Variant JournalsToExclude = QString(); // journal IDs joined by ","
    value::Variant DateFrom;
    value::Variant DateTo;
    qint16 Opening = 0;
    qint16 WithPrevious = 0;
    qint16 WithPercent = 0;
    qint16 SumBalanced = 0;
    qint16 TrafficOnly = 0;

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    QString m_accountIds;
};

} // namespace suite
