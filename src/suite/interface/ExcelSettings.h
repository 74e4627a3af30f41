#pragma once
// The suite interface's settings of the spreadsheet (SuiteInterface.ExcelSettings), kept in its
// option store under the section "Excel".

#include "value/Variant.h"

#include <memory>

namespace suite {

class OptionStore;

class ExcelSettings : public value::Object {
public:
    explicit ExcelSettings(std::shared_ptr<OptionStore> options)
        : m_options(std::move(options))
    {
    }

    // The spreadsheet is started by hand after a database was opened; False when never set.
    bool ExcelManual() const;
    void setExcelManual(bool manual);

private:
    std::shared_ptr<OptionStore> m_options;
};

} // namespace suite
