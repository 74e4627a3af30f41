#pragma once
// VatFormView: the base of the two views of the VAT form (return and configuration): their refresh
// state outlives leaving the sheet, and their popup offers the configuration ("Konfiguration").

#include "core/ReportView.h"

namespace views {

class VatFormView : public core::ReportView {
protected:
    bool refreshStateOnDeactivate() const override { return CanRefresh(); }
    QList<core::PopupRow> PopupRows(long row) override;
};

} // namespace views
