#pragma once
// TFViewAccountAnalyze: a numbered list of Finance accounts (by default the inactive client accounts
// the accounts-analysis dialog found) on a plain portrait sheet headed "Klientenkonten: " and the
// sheet name. A snapshot: never refreshed, no items of its own, no double-click.

#include "core/ReportView.h"

#include <QString>
#include <memory>

namespace xl {
class Worksheet;
}

namespace views {

class TFViewAccountAnalyze : public core::ReportView {
public:
    // Account keys joined by ";", each a key of EngineAccounts.Item, perhaps in double quotes.
    QString AccountsList;
    // The description line under the title, in italics.
    QString Text;
    // The sheet's name; "Inaktive Klienten" when empty.
    QString SheetName;

    bool CanRefresh() const override { return false; }
    void Populate() override;
    void PopulateForward() override;
    // A plain sheet: the titles, the captions in row 5 and the widths; no key column.
    core::ReportFrame Frame() const override;

private:
    QString sheetName() const;
    // From row 7: the number of each key in the list (A) and its account's name (B), then the end line.
    void WriteAccountRows(const std::shared_ptr<xl::Worksheet>& sheet);
};

} // namespace views
