#pragma once
// The journal chooser: which journals to leave out, the period, the order and which bookings a
// journal sheet lists. Choosing the multi-criteria search ends the chooser as cancelled with
// JournalsToExclude "***".

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class JournalChooser : public value::Object {
public:
    explicit JournalChooser(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; returns when the dialog is closed. Error 91 when no year is open.
    void Show();

    bool Canceled() const { return m_canceled; }
    // Journal IDs joined by "," (digits and commas only), "" for none, "***" for the search.
    value::Variant JournalsToExclude() const { return m_journalsToExclude; }
    // Dates, or Null when open.
    value::Variant DateFrom() const { return m_dateFrom; }
    value::Variant DateTo() const { return m_dateTo; }
    // 0 by booking number, 1 date newest first, 2 document newest first, 3 date, 4 document.
    int SortMode() const { return m_sortMode; }
    // 0 all, 1 not posted, 2 posted.
    int BookMode() const { return m_bookMode; }
    bool OwnersEntriesOnly() const { return m_ownersEntriesOnly; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    value::Variant m_journalsToExclude = QString();
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    int m_sortMode = 3;
    int m_bookMode = 0;
    bool m_ownersEntriesOnly = false;
};

} // namespace suite
