#pragma once
// Keyboard access to menus: every menu title of a bar, and every entry of its menus, gets a mnemonic
// ("&Finanz", Alt+F), the first letter or digit of its text not taken yet in the same menu; texts
// that carry one keep it. Menus filled later (on aboutToShow) are given theirs when they open.

class QMenuBar;
class QMenu;

namespace host {

void assignMnemonics(QMenuBar& bar);
void assignMnemonics(QMenu& menu);

}  // namespace host
