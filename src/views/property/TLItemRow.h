#pragma once
// The item of a clicked row on the tenant roster and the arrears list: the Finance account ID in
// column A and its account-type code in column B. Nothing is read (both -1) while the sheet's
// Finance database is not the open one.

#include <QString>
#include <memory>

namespace xl {
class Worksheet;
}

namespace views {

struct TLItemRow {
    long ItemID = -1;
    long ItemCode = -1;

    // True when the row holds an ID and a code; without a message either way.
    bool Read(const xl::Worksheet& sheet, long row, const QString& capturedDatabaseName);
};

} // namespace views
