/*
 * Reads a roster row's item from columns A and B, but only while the Finance engine is open on the
 * database the sheet was written from.
 */
#include "views/property/TLItemRow.h"

#include "core/Globals.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"


namespace views {

bool TLItemRow::Read(const xl::Worksheet& sheet, long row, const QString& capturedDatabaseName)
{
    // Both fields are reset first, so every False return leaves them at -1.
    ItemID = -1;
    ItemCode = -1;
    try {
        if (!core::goFinanceEngine || capturedDatabaseName != core::goFinanceEngine->DatabaseName())
            return false;
        const value::Variant id = sheet.Cells(int(row), 1).Text();
        if (value::CStr(id).isEmpty() || !value::IsNumeric(id))
            return false;
        const value::Variant code = sheet.Cells(int(row), 2).Text();
        if (value::CStr(code).isEmpty() || !value::IsNumeric(code))
            return false;
        ItemID = value::CLng(id);
        ItemCode = value::CLng(code);
        return true;
    } catch (...) {
        ItemID = -1;
        ItemCode = -1;
        return false;
    }
}

} // namespace views
