#pragma once
// frmDateRange on the form mechanism: the quick date-range dialog ("Vor", "Zeit", "Anzahl", the two
// month buttons) bound to DateRangeQuickChoice. Kept by its date-range criterion between uses, so
// it opens with the previous choice.

#include "selection/DateRangeQuickChoice.h"
#include "ui/DialogForm.h"

namespace selection {

class DateRangeQuickForm {
public:
    static constexpr const char* Kind = "frmDateRange";

    DateRangeQuickForm();
    DateRangeQuickForm(const DateRangeQuickForm&) = delete; // the handlers hold this
    DateRangeQuickForm& operator=(const DateRangeQuickForm&) = delete;

    // Shows the dialog modally; the choice then holds the answer (DialogCanceled unless "Ok" or a
    // month button).
    void Edit(value::Date today, bool fromDateOnly);
    const DateRangeQuickChoice& choice() const { return m_choice; }
    ui::DialogForm& form() { return m_form; }

private:
    void show();

    DateRangeQuickChoice m_choice;
    ui::DialogForm m_form {QString::fromLatin1(Kind), QString()};
    int m_pressed = 0; // 1 "Letzt. Monat", 2 "Akt. Monat"
};

} // namespace selection
