#pragma once
// Finding the program that opens a file: the file itself when it is an executable, otherwise the
// program the desktop associates with the file's type. The file need not exist for an association:
// the type comes from its extension. Result codes: 0 found, 2 the file or its folder cannot be
// found, 31 no program is associated.

#include <QHash>
#include <QString>

namespace platform {

struct ProgramLookupResult {
    int code = 0;
    QString program; // the program's path when found
};

class ProgramLookup {
public:
    static constexpr int Found = 0;
    static constexpr int FileNotFound = 2;
    static constexpr int NoAssociation = 31;

    virtual ~ProgramLookup() = default;
    // A relative file name is taken in folder when folder is not empty.
    virtual ProgramLookupResult find(const QString& file, const QString& folder) = 0;
};

// The desktop's associations: "xdg-mime query default" for the file's type, then the Exec line of
// that desktop entry, its program looked up in the PATH.
class DesktopProgramLookup : public ProgramLookup {
public:
    ProgramLookupResult find(const QString& file, const QString& folder) override;
    // The program of a desktop entry's Exec value: its first word, unquoted.
    static QString execProgram(const QString& exec);
};

// Associations by extension (".xlsx") set by the test.
class FakeProgramLookup : public ProgramLookup {
public:
    void associate(const QString& extension, const QString& program)
    {
        m_programs.insert(extension.toLower(), program);
    }
    ProgramLookupResult find(const QString& file, const QString& folder) override;

private:
    QHash<QString, QString> m_programs;
};

// The lookup in use; the desktop's unless a host or test sets another (null restores it).
ProgramLookup& programLookup();
void setProgramLookup(ProgramLookup* lookup);

} // namespace platform
