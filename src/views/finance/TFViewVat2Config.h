#pragma once
// TFViewVat2Config: the VAT configuration "MWST Konfiguration": each line of the VAT form from row 4,
// under every line that is no sum its settings: the rate, a text setting and the line's accounts,
// each caption green when the setting is there and red when it is missing.

#include "views/finance/VatFormView.h"

namespace views {

class TFViewVat2Config : public VatFormView {
public:
    void Populate() override;
    void Refresh() override;
    // Rows 4 to the row after the last one written.
    void DeleteRows() override;
    // A blank sheet: the client and the title, the lines from row 4.
    core::ReportFrame Frame() const override;

    // The lines written from row 4 on.
    long mlRowCount() const { return mlRows; }
};

} // namespace views
