/*
 * Builds a date field on QLineEdit with a trailing calendar action. Clicking the action opens a
 * popup QCalendarWidget just under the field, preselected with the parsed text. A picked day is
 * written back as dd.MM.yyyy before datePicked is emitted. Both size hints are widened so that the
 * widest date fits beside the button.
 */
#include "ui/DateLineEdit.h"

#include "value/Conversions.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QStyle>

namespace ui {

namespace {
const QString Shown = QStringLiteral("dd.MM.yyyy");
}

DateLineEdit::DateLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    QAction* calendar
        = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("Kalender"));
    connect(calendar, &QAction::triggered, this, &DateLineEdit::showCalendar);
}

int DateLineEdit::widestDateWidth() const
{
    // QLineEdit's hint is the width of 17 "x" within its margins, frame and the calendar button;
    // the widest date and the cursor take their place.
    const QFontMetrics metrics(font());
    // The hint minus the seventeen x's leaves the margins, frame and button: with a hint of 150 px
    // and an x of 7 px, that leaves 31 px, to which the date's advance and two cursor widths are
    // added.
    return QLineEdit::sizeHint().width() - 17 * metrics.horizontalAdvance(u'x')
        + metrics.horizontalAdvance(QStringLiteral("31.12.2026"))
        + 2 * style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

QSize DateLineEdit::sizeHint() const
{
    const QSize hint = QLineEdit::sizeHint();
    return {std::max(hint.width(), widestDateWidth()), hint.height()};
}

QSize DateLineEdit::minimumSizeHint() const
{
    const QSize hint = QLineEdit::minimumSizeHint();
    return {std::max(hint.width(), widestDateWidth()), hint.height()};
}

void DateLineEdit::setDate(QDate date)
{
    const QString text = date.isValid() ? date.toString(Shown) : QString();
    // Skipping an unchanged text keeps the cursor, selection and undo history, which setText would
    // clear; an invalid date empties the field.
    if (this->text() != text)
        setText(text);
}

void DateLineEdit::showCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    // The popup deletes itself whenever it closes, by a click on a day or a click outside it.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setGridVisible(true);
    if (const auto typed = value::parseDate(text()))
        calendar->setSelectedDate(typed->toQDate());
    connect(calendar, &QCalendarWidget::clicked, this, [this, calendar](QDate date) {
        setDate(date);
        calendar->close();
        emit datePicked();
    });
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

} // namespace ui
