#pragma once
// FinanceEngine.Vat: the VAT objects of the open year. Prepare reads the lines of the VAT form
// (VatLines); Compute adds their figures for a period from the movements that carry the lines' tax
// codes; Reset clears the figures. Period is a cursor over the lines, Code the one record through
// which a line's settings and figures are read (Load). Codes lists the tax accounts.
// Every member raises error 91 once the year is closed.

#include "suite/engine/VatLine.h"
#include "value/Variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace suite {

class FinanceYear;
class VatCode;
class VatPeriod;

class VatEngine : public value::Object, public std::enable_shared_from_this<VatEngine> {
public:
    explicit VatEngine(std::shared_ptr<FinanceYear> year)
        : m_year(std::move(year))
    {
    }

    // The figures of the period (dates; a bound that is no date is the year's); the third argument
    // changes nothing. Reads the lines when they are not read yet. The figures of the same period on
    // unchanged books are kept rather than computed again.
    void Compute(const value::Variant& DateFrom, const value::Variant& DateTo,
        const value::Variant& third = value::Variant::missing());
    // Clears the figures.
    void Reset();
    // Reads the lines and their settings again; the figures of the last computation stay (a
    // computation after it runs again).
    void Prepare();
    std::shared_ptr<VatCode> Code();
    std::shared_ptr<VatPeriod> Period();
    // The IDs of the accounts the taxes are booked to, in tax-code order.
    QList<value::Variant> Codes() const;

    // The lines in form order (for VatCode and VatPeriod).
    const std::vector<VatLine>& lines() const { return m_lines; }
    const VatLine* line(int id) const;

private:
    std::shared_ptr<FinanceYear> m_year;
    // The period the figures were computed for and the state of the books then.
    struct Computed {
        double from = 0;
        double to = 0;
        std::int64_t changes = 0;
        std::int64_t dataVersion = 0;
        bool operator==(const Computed&) const = default;
    };
    Computed now(double from, double to) const;

    std::vector<VatLine> m_lines;
    bool m_prepared = false;
    std::optional<Computed> m_computed;
};

} // namespace suite
