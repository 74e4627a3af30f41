#pragma once
// Further work and fee entries for the demo's time-and-fee database, for books scaled beyond the demo:
// the given number a year for each demo year, spread evenly over the year, after the fixed entries
// (IDs from the first free one on). Drawn from a fixed seed: the same count always gives the same rows.

#include <QString>

namespace suite {

class DemoEntryWriter {
public:
    // Adds `perYear` entries a year to the time-and-fee database (none for 0).
    static void write(const QString& reportingFile, int perYear);
};

} // namespace suite
