#pragma once
// A progress window that shows nothing and records each text it was given, for tests and headless
// runs.

#include "ui/ProgressWindow.h"

#include <QStringList>

namespace ui {

class ScriptedProgressWindow : public ProgressWindow {
public:
    void show(const QString& title, const QString& text) override
    {
        m_shown << title + QStringLiteral(": ") + text;
        m_open = true;
    }
    void close() override { m_open = false; }

    // "<title>: <text>" for each show.
    const QStringList& shown() const { return m_shown; }
    bool isOpen() const { return m_open; }

private:
    QStringList m_shown;
    bool m_open = false;
};

// Installs a scripted progress window as the current one for its lifetime.
class ScopedScriptedProgressWindow : public ScriptedProgressWindow {
public:
    ScopedScriptedProgressWindow() { setProgressWindow(this); }
    ~ScopedScriptedProgressWindow() override { setProgressWindow(nullptr); }
    ScopedScriptedProgressWindow(const ScopedScriptedProgressWindow&) = delete;
    ScopedScriptedProgressWindow& operator=(const ScopedScriptedProgressWindow&) = delete;
};

} // namespace ui
