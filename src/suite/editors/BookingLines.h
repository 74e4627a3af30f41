#pragma once
// Booking lines and movements, both ways: a line with a debit and a credit account is a pair of
// movements against each other; lines with one side only are a split booking whose single line on
// one side is the counter account of the lines on the other.

#include "suite/dialogs/BookingDraft.h"
#include "suite/engine/BookingData.h"

namespace suite {

class FinanceYear;

// The lines that show the movements. Account IDs the year lacks give empty codes.
QList<BookingLine> linesOfMovements(const FinanceYear& year, const std::vector<MovementData>& movements);
// The movements of the lines; "" in problem when they can be stored, else the German reason (and
// the movements are incomplete).
std::vector<MovementData> movementsOfLines(const FinanceYear& year, const QList<BookingLine>& lines, QString& problem);

} // namespace suite
