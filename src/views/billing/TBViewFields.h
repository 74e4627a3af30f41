#pragma once
// TBViewFields: the reference list of the merge fields of billing runs ("Seriendruckfelder") or of
// the time-and-fee export fields ("Exportfelder"): number, name, its dBase name in capitals (merge
// fields), origin and description (an export field's text split at ": ": origin before the first,
// description up to the next; a text without ": " is all origin); "*** Ende der Liste ***" two rows
// below the last field. Written once; no refresh, no double-click.

#include "views/billing/TBView.h"

namespace views {

class TBViewFields : public TBView {
public:
    bool ExportFields = false;

    QString Topic() const override
    {
        return ExportFields ? QStringLiteral("Exportfelder") : QStringLiteral("Seriendruckfelder");
    }
    core::ReportFrame Frame() const override;
    // ScreenOff, PopulateForward, Sheet_Activate, ScreenOn; no database name is captured.
    void Populate() override;
    void PopulateForward() override;
    bool CanRefresh() const override { return false; }
    void Sheet_BeforeDoubleClick(const xl::Range&, bool&) override { }

protected:
    bool OrientationLocked() const override { return true; }

private:
    // The sheet's columns: number, name, its dBase name (merge fields), origin, description.
    enum Column { Number = 1, Field, DBaseName, Origin, Description };

    // A blank row, then the fields' rows from row 6 on; the rows counted (the blank one with them).
    long writeRows();
};

} // namespace views
