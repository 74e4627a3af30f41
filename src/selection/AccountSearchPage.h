#pragma once
// The account search criterion as one tab of a form: the option group "Kontentyp" (disabled while
// the host fixes the kind), the prompt, and the search text with its type-ahead list of hits
// ("txtAcc"). Typing searches, Down moves into the list, Enter, a double-click or leaving the
// field takes the current row, Esc clears the choice, Ctrl+H shows the help.

#include <QString>

namespace ui {
class DialogForm;
}

namespace selection {

class AccountSelectLogic;

class AccountSearchPage {
public:
    // Adds "optType", "lblAcc" and "txtAcc" to the tab of that caption; form and logic must outlive
    // this.
    AccountSearchPage(ui::DialogForm& form, AccountSelectLogic& logic, const QString& page);
    AccountSearchPage(const AccountSearchPage&) = delete; // the handlers hold this
    AccountSearchPage& operator=(const AccountSearchPage&) = delete;

    void show();

private:
    void act(void (*action)(AccountSelectLogic&, int, int), int a = 0, int b = 0);

    ui::DialogForm& m_form;
    AccountSelectLogic& m_logic;
    bool m_showing = false;
};

} // namespace selection
