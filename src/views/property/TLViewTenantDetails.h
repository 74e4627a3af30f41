#pragma once
// TLViewTenantDetails: the data sheet of one tenant ("Datenblatt Mieter"), seven framed sections in
// columns C to K from row 4: the tenant, its rental object, property and owner, its arrears at
// DueDate, its rent (the monthly rent at DueDate and the history of its own rent records, newest
// first, at most five changes) and the last twenty movements of its account with a running balance.
// Each section ends in a summary row of outline level 1; the sheet shows only these. Columns A:B
// (hidden) hold each keyed row's account ID and code (70 tenant, 60 rental object, 30 property,
// 20 owner, 0 the account section). Double-click opens the record's editor, on the account section
// the tenant's statement over all years.

#include "value/Date.h"
#include "views/property/TLItemView.h"

#include <memory>

namespace suite {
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
    long NextRow() const { return mlRow; }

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

    // Section mechanics: the key of the next rows, a row written, the section closed.
    void beginSection(const QString& caption, long accountId, int code);
    long row(bool keyed = true, int outline = 2);
    void endSection(const QString& caption, const QString& name);

    long mlRow = 1;
    long m_sectionStart = 0;
    long m_keyId = 0;
    int m_keyCode = 0;
};

} // namespace views
