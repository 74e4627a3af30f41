#pragma once
// TLViewTenantDetails: the data sheet of one tenant ("Datenblatt Mieter"), seven framed sections in
// columns C to K from row 4: the tenant, its rental object, property and owner, its arrears at
// DueDate, its rent (the monthly rent at DueDate and the history of its own rent records, newest
// first, at most five changes) and the last twenty movements of its account with a running balance.
// Each section ends in a summary row of outline level 1; the sheet shows only these. Columns A:B
// (hidden) hold each keyed row's account ID and code (70 tenant, 60 rental object, 30 property,
// 20 owner, 0 the account section). Double-click opens the record's editor, on the account section
// the tenant's statement over all years.

#include "value/Currency.h"
#include "value/Date.h"
#include "value/Variant.h"
#include "views/property/TLItemView.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}
namespace suite {
class EngineAccount;
class PropertyRecord;
class Tenant;
} // namespace suite

namespace views {

class TLViewTenantDetails : public TLItemView {
public:
    long AccID = 0;
    value::Date DueDate;
    QString Description;

    void Populate() override;
    void Refresh() override;
    void DeleteRows() override;

    // The row below the last section.
    long NextRow() const { return FirstRow + mlRows; }
    core::ReportFrame Frame() const override;

    static constexpr long FirstRow = 4;
    // Columns: the key of a keyed row, the section's labels and texts from C, amounts up to K.
    enum Column { ItemId = 1, TypeCode, Label, Phone = 7, Mail = 9, Total = 11 };
    enum RentColumn { RentStart = Label, RentNet, RentCosts };
    enum MovementColumn { MovementDate = Label, MovementText, MovementDebit = 9, MovementCredit };

protected:
    bool EditItem() override;
    bool OrientationLocked() const override { return true; }

private:
    void WriteDataSheet();
    void WriteTenantSection(const suite::Tenant& tenant);
    void WriteRecordSection(const QString& caption, const suite::PropertyRecord& record, int code, bool address);
    void WriteArrearsSection(const suite::Tenant& tenant);
    void WriteRentSection(const suite::Tenant& tenant);
    void WriteAccountSection(const suite::Tenant& tenant);

    // What the frame does not write above the sections: the key columns' captions in row 1 (the
    // frame's caption row is row 3, with the line under the titles).
    void writeTitles(xl::Worksheet& sheet);
    // The movements of the account up to DueDate, newest first.
    std::shared_ptr<jet::Recordset> movements(const suite::EngineAccount& account) const;

    // Section mechanics: the key of the next rows, a row started, the section closed (its summary
    // row with the total in K when given, framed from its caption row).
    void beginSection(const QString& caption, long accountId, int code);
    void row(bool keyed = true, int outline = 2);
    void endSection(const QString& caption, const QString& name, const std::optional<value::Currency>& total = {});
    // Rows inside a section: italic column captions (right-aligned from rightFrom, wrapping from
    // wrappedFrom to wrappedTo), the address with its captions, one amount or date cell.
    void captionRow(
        const std::vector<std::pair<int, QString>>& captions, int rightFrom, int wrappedFrom = 0, int wrappedTo = -1);
    void addressRows(
        const QString& street, const QString& zip, const QString& city, const std::optional<QString>& phone);
    void amountCell(int column, value::Currency value, const QString& format);
    void dateCell(int column, const value::Variant& date);

    QString m_title; // of the sheet
    core::ReportRows* m_rows = nullptr; // the writer of the running write
    long m_sectionStart = 0;
    long m_keyId = 0;
    int m_keyCode = 0;
};

} // namespace views
