#include "ui/DateLineEdit.h"

#include "value/Conversions.h"

#include <QAction>
#include <QCalendarWidget>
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

void DateLineEdit::setDate(QDate date)
{
    const QString text = date.isValid() ? date.toString(Shown) : QString();
    if (this->text() != text)
        setText(text);
}

void DateLineEdit::showCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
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
