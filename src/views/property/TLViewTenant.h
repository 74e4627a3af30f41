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

namespace core {
class ReportRows;
}
namespace suite {
class EngineAccount;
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

    // The rows written from row 5 on.
    long mlRowCount() const { return mlRows; }
    core::ReportFrame Frame() const override;
    // Whether the roster lists the tenant (Mode 0: a monthly gross rent due up to DueDate above 0).
    static bool TenantListed(const suite::Tenant& tenant, int mode, value::Date due);

    static constexpr long FirstRow = 5;
    enum Column {
        ItemId = 1,
        TypeCode,
        Kind,
        Name,
        GrossRent,
        NetRent,
        Costs,
        EntryDate,
        ExitDate,
        IndentLevel = 11, // of the line's name
        OutlineLevel
    };

protected:
    bool EditItem() override;
    bool OrientationLocked() const override { return Mode == 0; }

private:
    // The walk from the start account (or all collective accounts) down; it ends early after Esc.
    void writeRows(const std::shared_ptr<suite::EngineAccount>& start, core::FrameWrite write);
    void WriteAllAccounts(core::ReportRows& out);
    void WriteGroupAccount(core::ReportRows& out, const suite::PropertyGroupAccount& group);
    void WriteOwner(core::ReportRows& out, const suite::PropertyOwner& owner);
    void WriteProperty(core::ReportRows& out, const suite::RealEstate& property);
    void WriteTenants(core::ReportRows& out, const suite::RentalObject& object);

    // The lines of the walk (see the .cpp); False, writing nothing, once the user stopped with Esc.
    bool headerLine(core::ReportRows& out, const suite::PropertyRecord& record);
    bool closingLine(core::ReportRows& out, const suite::PropertyRecord* record, const QString& sums);
    // The closing line of a property: the sums of the rows from its header line on.
    bool propertyClosingLine(core::ReportRows& out, const suite::RealEstate& property, long header);
    bool objectClosingLine(core::ReportRows& out, const suite::PropertyRecord& record);
    // A new line: A to D of the record ("Alle" in C without one), its indent and outline level in
    // K and L and on the sheet, bold for a closing line.
    bool line(core::ReportRows& out, const suite::PropertyRecord* record, long indent, long outline, bool bold);
    void sumCells(core::ReportRows& out, const QString& formula);

    QString m_title; // of the sheet written last
    long m_depth = 1;
    QString m_allSums, m_groupSums, m_ownerSums;
};

} // namespace views
