#pragma once
// The year-end steps of the open business year: posting bookings into a definitive journal, and the
// closing that carries the closing balances into the next year's opening balances (creating the
// next year's file beside this one when there is none yet).

#include <memory>

namespace suite {

class FinanceEngine;

class YearEnd {
public:
    // Asks up to which date, posts every booking not yet posted up to it under a new definitive
    // journal number in one transaction, and then tells the engine's callback ("DoneDefinitive").
    // Errors: 5 when the year is closed, 91 when none is open, database errors (nothing posted then).
    static void doDefinitive(FinanceEngine& engine);
    // Asks for the retained-earnings account and carries the balances: balance-sheet accounts keep
    // their closing balance, the income statement's result goes to the retained earnings, accounts
    // deleted at the closing drop out. The year is then closed provisionally (state 1).
    static void execute(FinanceEngine& engine);
};

} // namespace suite
