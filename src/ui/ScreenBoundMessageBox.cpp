#include "ui/ScreenBoundMessageBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

namespace ui {

void ScreenBoundMessageBox::setMessage(const QString& text)
{
    m_message = text;
    int tallest = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        tallest = std::max(tallest, screen->availableGeometry().height());
    // More lines than that overflow every screen: the view shows them all.
    const int lines = tallest / std::max(1, fontMetrics().lineSpacing()) + 1;
    qsizetype end = -1;
    for (int i = 0; i < lines; ++i)
        if ((end = text.indexOf(QLatin1Char('\n'), end + 1)) < 0)
            break;
    setText(end < 0 ? text : text.left(end));
}

void ScreenBoundMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event); // sizes the box to its label and places it
    if (!m_view && height() > heightAvailable())
        showInTextView();
}

int ScreenBoundMessageBox::heightAvailable() const
{
    // Before the window manager framed the box its frame is unknown: a title bar's height stands for it.
    const int frame
        = std::max(frameGeometry().height() - height(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    return screen()->availableGeometry().height() - frame;
}

void ScreenBoundMessageBox::showInTextView()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label) {
        qWarning("ScreenBoundMessageBox: the message label of QMessageBox was not found; the box stays as tall as its text");
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    const int beside = height() - label->height(); // the buttons, the margins and the spacing
    m_view = new QPlainTextEdit(this);
    m_view->setReadOnly(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // its lines wrap
    m_view->setPlainText(m_message);
    // As wide as the label, and where the label's lines were not wrapped, wider by what the view's frame,
    // margins and scroll bar take, so that they are not wrapped there either.
    const int unwrapped = label->wordWrap() ? 0
                                            : 2 * m_view->frameWidth() + 2 * int(m_view->document()->documentMargin())
            + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    m_view->setFixedSize(label->width() + unwrapped, heightAvailable() - beside);
    label->hide();
    grid->addWidget(m_view, row, column, rowSpan, columnSpan);
    m_view->show(); // now, not when the event loop comes to it: the layout places shown widgets only
    // QMessageBox sizes itself to the layout at its next layout request; the box is placed now.
    grid->activate();
    setFixedSize(std::max(width(), grid->totalMinimumSize().width()), heightAvailable());
    adjustPosition(parentWidget());
}

} // namespace ui
