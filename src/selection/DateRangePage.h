#pragma once
// The date-range criterion as one tab of a form: the start frame "(von)" and the end frame "(bis)",
// each with its mode options, period-type list, date picker, year frame (year, "<", "X", ">",
// "Ende") and number frame (number list or count, "A", "<", "X", ">", "E", "Ende"), the frame's
// caption, and on the start side the quick button. Every field shows the logic's state of its
// widget (shown, enabled, value, list) and enters what the user does as the widget's event.
// In the single-date look the end frame is hidden. The two frames stand side by side. An answer
// that counts the start back from the end ("Anzahl") enters the end frame first.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace ui {
class DialogForm;
}

namespace selection {

class DateRangeLogic;
class DateRangeQuickForm;

class DateRangePage {
public:
    // Adds the fields of both frames to the tab of that caption (empty: a form without tabs); form
    // and logic must outlive this.
    DateRangePage(ui::DialogForm& form, DateRangeLogic& logic, const QString& page);
    ~DateRangePage();
    DateRangePage(const DateRangePage&) = delete; // the handlers hold this
    DateRangePage& operator=(const DateRangePage&) = delete;

    // Shows the criterion's state in the fields.
    void show();

private:
    void addSide(bool from);
    void showSide(bool from);
    void quick();
    // The end frame's fields when the answer counts the start back from the end, else none.
    QStringList fromAfter(const QVariantMap& answer) const;
    // Runs a user's action on the logic unless the fields are being shown.
    void act(const std::function<void()>& action);

    ui::DialogForm& m_form;
    DateRangeLogic& m_logic;
    QString m_page;
    QStringList m_toFields;
    std::unique_ptr<DateRangeQuickForm> m_quick;
    bool m_showing = false;
};

} // namespace selection
