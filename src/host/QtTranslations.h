#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus of text fields) in German, as the
// rest of the program speaks: Debian's translations of Qt (qt6-translations-l10n).

class QCoreApplication;

namespace host {

// Loads Qt's German translations and installs them in the application, whatever the user's
// language; false when they are not installed (Qt's texts then stay English).
bool installGermanQtTexts(QCoreApplication& application);

} // namespace host
