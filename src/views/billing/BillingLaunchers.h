#pragma once
// The launchers of the billing views (launch pattern of ReportLaunch.h, trapped: an error is told
// and the caller goes on). Variants are handed to the view unchanged.

#include "value/Variant.h"

#include <QString>

namespace views {

// The ESR settings sets; trace label "TBViewSets".
void TBWriteSets();
// The billing runs; trace label "TBViewRun".
void TBWriteRuns(const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant& Archive);
// The invoices of one run; trace label "TBViewRun".
void TBWriteRun(
    long RunID, const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant& Archive);
// The invoices by project ("*") or of one project; trace label "TBViewProjects".
void TBWriteProjects(const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant& Archive,
    const QString& AccountCode);
// The ESR payment import list; trace label "TBViewProjects".
void TBWriteDatas();
// The invoice payment control; trace label "TBViewControl".
void TBWriteControl(const QString& SQL, const QString& Description, int LimitDays, value::Date LimitDate, bool LimitOk,
    bool LimitNotOk, int Mode);
// The merge fields (False) or the time-and-fee export fields (True); trace label "TBViewFields".
void TBWriteFields(bool ExportFields);
void TBWriteExportFields();

} // namespace views
