#pragma once
// TFViewDetailAccountStatement: the statement of one account over all business years of the client.
// It reads the years from the open Finance database, opens each year's file beside it, finds the
// account there by its code and writes the movements of every year into one sheet with one running
// balance, one opening row and a total line (template TFAccountStatement; sheet "Konto " + code).
// Ascending: the opening row in row 4, the movements from row 5; Reverse: the movements newest first
// from row 4, the opening row below them.
//
// The opening row carries the balance on the day before the first movement shown: the opening
// balance of that movement's year plus the movements of that year before DateBeg (which are not
// shown). A year whose file or account cannot be read contributes nothing.

#include "core/ReportView.h"
#include "value/Variant.h"

#include <QHash>
#include <memory>

namespace suite {
class EngineAccount;
}

namespace jet {
class Recordset;
}
namespace value {
class Currency;
}

namespace views {

class TFViewDetailAccountStatement : public core::ReportView {
public:
    std::shared_ptr<suite::EngineAccount> Account;
    value::Variant DateBeg; // a date, or anything else for no bound
    value::Variant DateEnd;
    // Read after Populate: the rows written from row 4 on before the total line; -1 after Esc.
    long Count = 0;
    bool Canceled = false;
    bool Reverse = false;

    void Populate() override { Populate(0); }
    // ShowMode 2 writes the sheet also when no movement qualifies; 0 and 1 do not.
    void Populate(int ShowMode);
    void Refresh() override;
    // Rows 4 through the total line.
    void DeleteRows() override;
    const QString& DatabaseName() const { return msDatabaseName; }

    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;
    // No key column: a double-click only explains that bookings are edited in the year's statement.
    core::ReportFrame Frame() const override;

protected:
    bool refreshStateOnDeactivate() const override { return CanRefresh(); }

private:
    struct Run;
    struct MovementFields;
    // Query: one year's file, the account found there by its code, its movements written.
    void ReadYear(Run& run, long yearId, const QString& fileName);
    // Header: the sheet with its titles (when not yet made), then the writer of the movement rows.
    void WriteHeader(Run& run);
    bool StartRows(Run& run);
    // Rows: the year's movements in the period; true when the earliest movement shown is this year's.
    bool WriteYearRows(Run& run, jet::Recordset& result, const QHash<long, QString>& codes);
    void writeMovementRow(Run& run, const MovementFields& fields, const QHash<long, QString>& codes,
        const value::Variant& date, value::Currency amount, value::Currency fcAmount);
    // Totals: the opening row, the total line and the foreign-currency columns.
    void WriteOpeningRow(const Run& run, long row);
    void FinishSheet(Run& run);
    void FormatCurrencyColumns();

    long mlLastRow = 0;
};

} // namespace views
