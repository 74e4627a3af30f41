#pragma once
// TFViewAccountAnalyze: a numbered list of Finance accounts (by default the inactive client accounts
// the accounts-analysis dialog found) on a plain portrait sheet headed "Klientenkonten: " and the
// sheet name. A snapshot: never refreshed, no items of its own, no double-click.

#include "core/ReportView.h"

#include <QString>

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
};

} // namespace views
