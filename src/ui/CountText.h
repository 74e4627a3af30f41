#pragma once
// A count with its noun in a message: "1 Zahlung", "2 Zahlungen", "12'345 Zahlungen".

#include <QString>

namespace ui {

// The count grouped in thousands, a space and `one` for exactly 1, else `many`.
QString CountText(qint64 count, const QString& one, const QString& many);

} // namespace ui
