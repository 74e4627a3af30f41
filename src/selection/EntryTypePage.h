#pragma once
// The entry-type criterion as one tab of a form: the seven type boxes ("cbG" ... "cbM"), the
// three-state archive box ("cbArchive": ticked, unticked, grey for both), the buttons "Auszug",
// "Arbeitsrapport", "Alle" and "Keine", and the two summaries.

#include <QString>

namespace ui {
class DialogForm;
}

namespace selection {

class EntryTypeSelectLogic;

class EntryTypePage {
public:
    EntryTypePage(ui::DialogForm& form, EntryTypeSelectLogic& logic, const QString& page);
    EntryTypePage(const EntryTypePage&) = delete; // the handlers hold this
    EntryTypePage& operator=(const EntryTypePage&) = delete;

    void show();

private:
    ui::DialogForm& m_form;
    EntryTypeSelectLogic& m_logic;
    bool m_showing = false;
};

} // namespace selection
