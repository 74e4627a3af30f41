#pragma once
// A list shown in a message box: a box of thousands of lines cannot be read or closed, so a long
// list shows its first lines, how many there are and where the whole list stands.

#include <QStringList>

namespace ui {

// Lists of up to MaxBoxLines lines are shown whole.
inline constexpr int MaxBoxLines = 40;
// A longer list shows this many lines.
inline constexpr int ShownBoxLines = 30;

// The lines joined by "\n"; a longer list ends after ShownBoxLines lines with
// "... und <n> weitere (<all> insgesamt); <whereAll>" (without whereAll: "... insgesamt).").
QString BoxList(const QStringList& lines, const QString& whereAll);

} // namespace ui
