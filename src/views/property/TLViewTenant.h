#pragma once
// TLViewTenant: the tenant roster (Mode 0, "Mieterspiegel": gross and net rent, ancillary costs,
// entry and exit date, sums per property, owner, collective account and over all; a tenant is listed
// only while its gross rent due up to DueDate is above zero) or the property objects (Mode 1,
// "Liegenschaftsobjekte": every tenant with its dates, no amounts). It starts at one collective
// account, owner or property (AccID), or at all collective accounts (AccID 0, TypeName the kind
// word). Columns A:B (hidden) hold each line's account ID and type code, K:L (hidden) the indent and
// outline level of each row. Double-click or "Bearbeiten..." opens the line's account in the
// property module's editor.

#include "value/Date.h"
#include "views/property/TLItemView.h"

#include <memory>

namespace suite {
class PropertyGroupAccount;
class PropertyOwner;
class PropertyRecord;
class RealEstate;
class RentalObject;
class Tenant;
} // namespace suite

namespace views {

class TLViewTenant : public TLItemView {
public:
    long AccID = 0;
    QString TypeName;
    int Mode = 0;
    value::Date DueDate;
    QString Description;

    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;

    long RowCount() const { return mlRowCount; }
    // Whether the roster lists the tenant (Mode 0: a monthly gross rent due up to DueDate above 0).
    static bool TenantListed(const suite::Tenant& tenant, int mode, value::Date due);

protected:
    bool EditItem() override;
    bool OrientationLocked() const override { return Mode == 0; }

private:
    void WriteAllAccounts();
    void WriteGroupAccount(const suite::PropertyGroupAccount& group);
    void WriteOwner(const suite::PropertyOwner& owner);
    void WriteProperty(const suite::RealEstate& property);
    void WriteTenants(const suite::RentalObject& object);

    // The lines of the walk (see the .cpp).
    void headerLine(const suite::PropertyRecord& record);
    void closingLine(const suite::PropertyRecord& record, const QString& sums);
    void objectClosingLine(const suite::PropertyRecord& record);
    void accountCells(const suite::PropertyRecord& record, long indent);
    void sumCells(const QString& formula);

    long mlRowCount = 0;
    long m_row = 4;
    long m_depth = 1;
    QString m_allSums, m_groupSums, m_ownerSums;
};

} // namespace views
