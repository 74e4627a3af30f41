#pragma once
// frmSort on the form mechanism: five rows of a field box, "Absteigend", the rank and the arrow
// buttons, bound to SortChoice; the frame "Sortieren" shows the chosen order in words. What the
// logic decides (a refused fourth field, ranks closing up) is shown back in the fields.

#include "selection/SortChoice.h"
#include "ui/DialogForm.h"

namespace selection {

class SortForm {
public:
    static constexpr const char* Kind = "frmSort";

    SortForm();
    SortForm(const SortForm&) = delete; // the handlers hold this
    SortForm& operator=(const SortForm&) = delete;

    // The captions from the ";"-separated options, every choice cleared, then the modal show.
    void Choose(const QString& sortOptions);
    const SortChoice& choice() const { return m_choice; }
    ui::DialogForm& form() { return m_form; }

private:
    void show();

    SortChoice m_choice;
    ui::DialogForm m_form {QString::fromLatin1(Kind), QStringLiteral("Sortieren nach")};
    bool m_showing = false;
};

} // namespace selection
