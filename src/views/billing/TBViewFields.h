#pragma once
// TBViewFields: a reference list of field names (no template, written once, never refreshed): with
// ExportFields the fields of the time-and-fee export (sheet "Exportfelder"), else the merge fields of
// the billing runs' serial letters (sheet "Seriendruckfelder"). Row 4 the captions, from row 6 one
// row per field (A number, B name, C its dBase 3 name for merge fields, D origin, E description),
// two rows below the last "*** Ende der Liste ***".

#include "core/ReportView.h"

namespace views {

class TBViewFields : public core::ReportView {
public:
    bool ExportFields = false;

    // Writes the sheet and activates it. The merge fields are not part of the billing module yet
    // (Error 438).
    void Populate() override;
    void PopulateForward() override;
    bool CanRefresh() const override { return false; }

protected:
    bool OrientationLocked() const override { return true; }
};

} // namespace views
