#pragma once
// A date field that takes a typed date as text: "31.03.2026", "31.3.26" or "31.3" (the year of
// today), as the form reads date texts; Tab leaves it like any line. It shows its date as
// dd.MM.yyyy, and a calendar behind the button at its end picks one. It is never narrower than the
// widest date, "31.12.2026", beside that button.

#include <QDate>
#include <QLineEdit>

namespace ui {

class DateLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateLineEdit(QWidget* parent = nullptr);

    void setDate(QDate date);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A day was picked in the calendar (the text shows it already).
    void datePicked();

private:
    void showCalendar();
    int widestDateWidth() const;
};

} // namespace ui
