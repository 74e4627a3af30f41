/*
 * Keeps the host-set progress window in a file-local pointer; while it is null, a function-local
 * scripted one answers.
 */
#include "ui/ProgressWindow.h"

#include "ui/ScriptedProgressWindow.h"

namespace ui {

namespace {
ProgressWindow* g_current = nullptr;
} // namespace

ProgressWindow& progressWindow()
{
    static ScriptedProgressWindow builtIn;
    return g_current ? *g_current : builtIn;
}

void setProgressWindow(ProgressWindow* window)
{
    g_current = window;
}

} // namespace ui
