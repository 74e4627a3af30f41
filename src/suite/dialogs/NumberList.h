#pragma once
// Lists of whole numbers as the dialogs take them from the user ("3, 7 12") and hand them on
// ("3,7,12"): only digits and commas ever reach the text a caller inserts into a query.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace suite {

// The numbers of the text, separated by commas, semicolons or blanks; nullopt when a part is no
// whole number of at least 0.
std::optional<QList<int>> parseNumberList(const QString& text);
QString joinNumberList(const QList<int>& numbers);
// The parts of a list of account codes as the dialogs take it ("1020; 1021 0010"); codes keep their
// leading zeros.
QStringList splitCodeList(const QString& text);

} // namespace suite
