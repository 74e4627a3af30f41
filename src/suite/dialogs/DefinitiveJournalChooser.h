#pragma once
// The chooser of definitive (posted) journals of the open year.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class DefinitiveJournalChooser : public value::Object {
public:
    explicit DefinitiveJournalChooser(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; error 91 when no year is open.
    void Show();
    // The chosen journals joined by ";", each "number/first date/last date/creation date" with the
    // dates as dd.mm.yyyy (a date the journal lacks stays empty); "" when cancelled or none chosen.
    const QString& Selection() const { return m_selection; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    QString m_selection;
};

} // namespace suite
