/*
 * Keeps one progress window across show calls: the first call builds it, and later calls only
 * change its title and text. close deletes it, so the next show builds a new one. The window has
 * no parent; its native window is made transient for the owner's, which keeps it above the owner
 * without making it a child.
 */
#include "ui/QtProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {

namespace {

// The window the user works in: the modal dialog, else the active window, else the first window
// that shows.
QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // A progress window is recognised by its object name and is not picked as the owner.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && widget->isVisible() && widget->objectName() != QtProgressWindow::ObjectName)
            return widget;
    return nullptr;
}

} // namespace

QtProgressWindow::~QtProgressWindow()
{
    // m_window is a QPointer, so a window already deleted gives null here and the delete does
    // nothing.
    delete m_window.data();
}

void QtProgressWindow::show(const QString& title, const QString& text)
{
    if (!m_window) {
        QWidget* owner = ownerWindow();
        auto* window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window->setObjectName(ObjectName);
        m_text = new QLabel(window);
        m_text->setObjectName(QStringLiteral("lblText"));
        m_text->setWordWrap(true);
        // The label is at least 60 average characters wide before its words wrap.
        m_text->setMinimumWidth(window->fontMetrics().averageCharWidth() * 60);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->addWidget(m_text);
        window->winId(); // its native window, to be kept above the owner's
        if (owner && owner->windowHandle())
            window->windowHandle()->setTransientParent(owner->windowHandle());
        m_window = window;
        m_window->setWindowTitle(title);
        m_text->setText(text);
        // The window is sized before it is moved, so rect() holds its final size and its centre
        // lands on the owner frame's centre.
        m_window->adjustSize();
        if (owner)
            m_window->move(owner->frameGeometry().center() - m_window->rect().center());
        m_window->show();
        return;
    }
    m_window->setWindowTitle(title);
    m_text->setText(text);
}

void QtProgressWindow::close()
{
    // m_text was the window's child and goes with it; it is set to null so that no dangling
    // pointer remains.
    delete m_window.data();
    m_text = nullptr;
}

} // namespace ui
