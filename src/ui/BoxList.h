#pragma once
// Lists in message boxes. A box shows every line of its lists (a tall text scrolls inside the box);
// a list that goes into an error's description is shortened, since the description travels whole
// into the error report and its one trace line: it shows its first lines, how many there are and
// where the whole list stands.

#include <QStringList>

namespace ui {

// A list a box shows, and the heading it stands under ("Offen gelassen").
struct BoxListing {
    QString heading;
    QStringList lines;
};

// Lists of up to MaxBoxLines lines are shown whole.
inline constexpr int MaxBoxLines = 40;
// A longer list shows this many lines.
inline constexpr int ShownBoxLines = 30;

// The lines joined by "\n"; a longer list ends after ShownBoxLines lines with
// "... und <n> weitere (<all> insgesamt); <whereAll>" (without whereAll: "... insgesamt).").
QString BoxList(const QStringList& lines, const QString& whereAll);

} // namespace ui
