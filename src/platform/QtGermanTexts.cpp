#include "platform/QtGermanTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installGermanQtTexts(QCoreApplication& application)
{
    const QLocale swissGerman(QLocale::German, QLocale::Switzerland);
    QLocale::setDefault(swissGerman);
    // Owned by the application: translators must live as long as it does.
    auto* translator = new QTranslator(&application);
    if (!translator->load(swissGerman, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace platform
