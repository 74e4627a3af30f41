#pragma once
// The progress window a person sees: a small window without a close box, centred over the window
// the user works in (the modal dialog, else the active window, else a window that shows) and kept
// above it, but not its child, so that it is not greyed with a window that is disabled meanwhile.

#include "ui/ProgressWindow.h"

#include <QPointer>

class QLabel;
class QWidget;

namespace ui {

class QtProgressWindow : public ProgressWindow {
public:
    QtProgressWindow() = default;
    ~QtProgressWindow() override;
    QtProgressWindow(const QtProgressWindow&) = delete;
    QtProgressWindow& operator=(const QtProgressWindow&) = delete;

    void show(const QString& title, const QString& text) override;
    void close() override;

    // The object name of the window.
    static inline const QString ObjectName = QStringLiteral("ProgressWindow");

private:
    QPointer<QWidget> m_window;
    QLabel* m_text = nullptr;
};

} // namespace ui
