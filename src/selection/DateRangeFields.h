#pragma once
// The date-range criterion as fields of a form: "von" and "bis" as dates (either may stay empty)
// and the quick button, which asks the quick dialog and shows the dates it chose. A date entered
// picks that side as a date; an emptied one leaves the side open.

#include <memory>

namespace ui {
class DialogForm;
}

namespace selection {

class DateRangeLogic;
class DateRangeQuickForm;

class DateRangeFields {
public:
    // Adds "DateFrom", "DateTo" and "btnDateQuick" to the form; both must outlive this.
    DateRangeFields(ui::DialogForm& form, DateRangeLogic& logic);
    ~DateRangeFields();
    DateRangeFields(const DateRangeFields&) = delete; // the handlers hold this
    DateRangeFields& operator=(const DateRangeFields&) = delete;

    // Shows the criterion's dates in the fields.
    void show();
    void setVisible(bool visible);

private:
    void entered();
    void quick();

    ui::DialogForm& m_form;
    DateRangeLogic& m_logic;
    std::unique_ptr<DateRangeQuickForm> m_quick;
    bool m_showing = false;
};

} // namespace selection
