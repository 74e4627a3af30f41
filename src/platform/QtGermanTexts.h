#pragma once
// Qt's own texts and formats in German, as the rest of the programs speak: Debian's translations of
// Qt (qt6-translations-l10n) and the de-CH locale for what Qt formats itself (the dates and sizes of
// the file dialogs). Both programs, the host and the service utility, install them at start.

class QCoreApplication;

namespace platform {

// Makes de-CH the default QLocale and installs Qt's German translations in the application,
// whatever the user's language; false when the translations are not installed (Qt's texts then
// stay English, its formats are German all the same).
bool installGermanQtTexts(QCoreApplication& application);

} // namespace platform
