#pragma once
// frmMarkSearch on the form mechanism: the mark search dialog's fields bound to MarkSearchChoice.
// Choose sets the defaults and asks through the current FormUi; the getters read the choice.
// "Löschen" and "Umkehren" are disabled while "[UND]" is ticked: an entry of either is refused then
// and the option chosen before stays.

#include "selection/MarkSearchChoice.h"
#include "ui/DialogForm.h"

namespace selection {

class MarkSearchForm {
public:
    static constexpr const char* Kind = "frmMarkSearch";

    MarkSearchForm();
    MarkSearchForm(const MarkSearchForm&) = delete; // the handlers hold this
    MarkSearchForm& operator=(const MarkSearchForm&) = delete;

    // Defaults, then the modal show; DialogCanceled stays True unless "&Ok" with a text.
    void Choose();
    bool DialogCanceled() const { return m_choice.DialogCanceled; }
    const MarkSearchChoice& choice() const { return m_choice; }
    ui::DialogForm& form() { return m_form; }

    // frmMarkSearchHelp: the table of the pattern characters.
    static void ShowPatternHelp();

private:
    void load();

    MarkSearchChoice m_choice;
    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Suchen im Text nach ...")};
};

} // namespace selection
