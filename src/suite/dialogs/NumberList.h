#pragma once
// Lists of whole numbers as the dialogs take them from the user ("3, 7 12") and hand them on
// ("3,7,12"): only digits and commas ever reach the text a caller inserts into a query.

#include <QList>
#include <QString>
#include <optional>

namespace suite {

// The numbers of the text, separated by commas, semicolons or blanks; nullopt when a part is no
// whole number of at least 0.
std::optional<QList<int>> parseNumberList(const QString& text);
QString joinNumberList(const QList<int>& numbers);

} // namespace suite
