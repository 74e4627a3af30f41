#pragma once
// The availability tests of the commands. Each answers True (not ready) unless every condition
// holds; a condition is looked at only when the ones before it held.

namespace core {

// The suite interface and the Finance engine exist and a Finance business year is open.
bool FinanceNotReady();
// Finance is ready and the time-and-fee database is open.
bool ReportingNotReady();
// Finance is ready and the payment-import database is open.
bool RemitexNotReady();

} // namespace core
