// settings_writer FILE NAME COUNT: saves COUNT settings "NAME-i" into the settings file, one save each,
// as a program sharing the user's settings does. For the test of several processes at once.

#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"
#include "value/Error.h"

#include <QString>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[2]);
    platform::SettingsStore store(std::make_shared<platform::KeyTreeFile>(QString::fromLocal8Bit(argv[1])));
    try {
        for (int i = 0; i < std::atoi(argv[3]); ++i)
            store.save(QStringLiteral("Tarvelo"), QStringLiteral("Recent"), name + QStringLiteral("-%1").arg(i),
                QStringLiteral("/daten/%1-%2.tdb5f").arg(name).arg(i));
    } catch (const value::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
