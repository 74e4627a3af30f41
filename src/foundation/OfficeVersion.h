#pragma once
// Settings per Office program (Excel or Word) in the options store, deferred (written on release):
// the section "Office\<program>" with Program, Standard (the program registered for the program's
// documents unless set) and SafeMode; and the program's CmdPass record.

#include "foundation/CmdPass.h"
#include "foundation/Opt.h"

namespace foundation {

class OfficeVersion {
public:
    // Program "Excel".
    OfficeVersion();
    // Writes the program's section back, then the CmdPass record; never throws.
    ~OfficeVersion() = default;
    OfficeVersion(const OfficeVersion&) = delete;
    OfficeVersion& operator=(const OfficeVersion&) = delete;

    // Moves to the program's section (changes not written back are dropped) and its CmdPass record.
    void SetExcel();
    void SetWord();

    void setProgram(const QString& thisProgram);
    // "" when missing.
    QString Program();
    // An empty text stores the registered program instead.
    void setStandard(const QString& thisStandard);
    // The stored text; when it is empty, the registered program, which is then stored. The program
    // lookup's errors reach the caller: 2 (file not found) and 31 (no association).
    QString Standard();
    void setSafeMode(bool thisSafeMode);
    // False when missing or unreadable.
    bool SafeMode();

private:
    QString registeredProgram();
    QString textItem(const QString& key);
    void setProgramName(const QString& name);

    QString m_program;
    CmdPass m_cmdPass; // declared before the store: released after it
    Opt m_store;
};

} // namespace foundation
