#pragma once
// TFViewBalance: how the balance of one account developed over a series of periods, from the
// balance-evolution dialog: a plain landscape sheet "Saldoentwicklung " + code with one row per
// period (A the period's end, B its balance, C the previous year's balance when asked) and a line
// chart over them. The account, the dates, the periods and the previous year's balances are taken
// from the dialog at the first write and kept: a refresh shows the same account and periods with
// the balances of the open year read again, and replaces the chart.

#include "core/ReportView.h"
#include "value/Variant.h"
#include "xl/Events.h"

#include <QList>
#include <memory>

namespace suite {
class EngineAccount;
}
namespace xl {
class Workbook;
}

namespace views {

class TFViewBalance : public core::ReportView {
public:
    // Filled at the first write from the dialog.
    std::shared_ptr<suite::EngineAccount> Account;
    value::Variant DateFrom;
    value::Variant DateTo;
    bool WithPrevious = false;
    // The workbook whose print event selects the chart first.
    std::shared_ptr<xl::Workbook> Book;

    void Populate() override;
    void Refresh() override;
    // Rows 1 to the last data row + 2.
    void DeleteRows() override;
    // Selects the sheet's chart; printing goes on.
    void Book_BeforePrint(bool& Cancel);

    // The rows used from row 1 on: the hint, the years' captions and the periods.
    long Rows() const;
    core::ReportFrame Frame() const override;

protected:
    bool refreshStateOnDeactivate() const override { return CanRefresh(); }
    QList<core::PopupRow> PopupRows(long row) override;

private:
    struct Period {
        value::Date date;
        value::Currency balance;
        value::Currency previous;
    };
    void WriteBalanceSheet();
    void WriteBalanceRows();
    void AddBalanceChart();

    QList<Period> m_periods;
    xl::Subscription m_beforePrint;
};

} // namespace views
