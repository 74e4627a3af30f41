/*
 * Reads and writes the ExcelManual flag in the option store, under the section Excel.
 */
#include "suite/interface/ExcelSettings.h"

#include "suite/interface/OptionStore.h"
#include "value/Conversions.h"

namespace suite {

namespace {

const QString Section = QStringLiteral("Excel");
const QString ManualKey = QStringLiteral("ExcelManual");

} // namespace

bool ExcelSettings::ExcelManual() const
{
    const value::Variant stored = m_options->Get(Section, ManualKey);
    // A key never written reads as an empty Variant, which gives false without conversion.
    return stored.hasValue() && value::CBool(stored);
}

void ExcelSettings::setExcelManual(bool manual)
{
    m_options->Set(Section, ManualKey, manual);
}

} // namespace suite
