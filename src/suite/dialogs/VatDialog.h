#pragma once
// The VAT dialog: the period of a VAT return and which sheets to write; Edit edits the VAT codes.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class VatDialog : public value::Object {
public:
    explicit VatDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; error 91 when no year is open.
    void Show();
    bool Canceled() const { return m_canceled; }
    value::Variant DateFrom() const { return m_dateFrom; }
    value::Variant DateTo() const { return m_dateTo; }
    bool WithConfig() const { return flag(0); }
    bool WithDetails() const { return flag(1); }
    bool WithNewWorkbook() const { return flag(2); }
    bool WithReport() const { return flag(3); }
    bool WithReset() const { return flag(4); }
    bool WithResult() const { return flag(5); }

    // The editor of the VAT codes (code, text, rate) of the open year.
    void Edit();

private:
    bool flag(int index) const { return m_flags[index]; }

    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    bool m_flags[6] = {false, false, false, true, false, true};
};

} // namespace suite
