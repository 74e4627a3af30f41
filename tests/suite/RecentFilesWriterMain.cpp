// recent_files_writer FILE NAME COUNT: adds COUNT recent files "/daten/NAME-i.tdb5f" to the suite's
// list in the settings file, as a program of the suite does when it opens a year. For the test of
// several processes at once.

#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"
#include "suite/interface/ProgramSettingsStorage.h"
#include "suite/interface/RecentFiles.h"
#include "value/Error.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    platform::SettingsStore store(std::make_shared<platform::KeyTreeFile>(QString::fromLocal8Bit(argv[1])));
    platform::setSettings(&store);
    suite::RecentFiles recent(std::make_shared<suite::ProgramSettingsStorage>());
    try {
        for (int i = 0; i < std::atoi(argv[3]); ++i)
            recent.Add(QStringLiteral("/daten/%1-%2.tdb5f").arg(QString::fromLocal8Bit(argv[2])).arg(i));
    } catch (const value::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    platform::setSettings(nullptr);
    return 0;
}
