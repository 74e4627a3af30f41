#pragma once
// A long step told in a small window of its own, for while the spreadsheet's status bar is out of
// sight (the launcher windows show, not the spreadsheet): it stands over the window the user works
// in until it is closed. The system's code uses the current one: a Qt one in the GUI host, a
// scripted one that records what it showed in tests and headless runs.

#include <QString>

namespace ui {

class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Shows the window titled `title` with `text`, or gives the one shown that title and text.
    virtual void show(const QString& title, const QString& text) = 0;
    // Closes the window; nothing when none is shown.
    virtual void close() = 0;
};

// The progress window in use; never null (a scripted one until a host sets another).
ProgressWindow& progressWindow();
void setProgressWindow(ProgressWindow* window); // null restores the built-in scripted one

} // namespace ui
