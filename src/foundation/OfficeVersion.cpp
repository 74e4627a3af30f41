/*
 * Reads and writes one Office program's settings through an Opt store in deferred mode, and
 * rebinds the store's section and the CmdPass record together whenever the program changes. Text
 * and Boolean reads swallow conversion errors and fall back to empty or false. Standard fills a
 * missing value from the program registered for the document type, and stores what it found.
 */
#include "foundation/OfficeVersion.h"

#include "foundation/ExecutableFind.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace foundation {

OfficeVersion::OfficeVersion()
{
    // Binds the store to "Office\Options" first; SetExcel at once rebinds it to "Office\Excel", so
    // that first section is only loaded, never changed.
    m_store.Init(std::nullopt, QStringLiteral("Office"), QStringLiteral("Options"), false);
    SetExcel();
}

void OfficeVersion::setProgramName(const QString& name)
{
    m_program = name;
    // Init reloads the section, so changes to the previous program's section that were not yet
    // written back are lost.
    m_store.Init(std::nullopt, QStringLiteral("Office"), name, false);
    m_cmdPass.Init(name);
}

void OfficeVersion::SetExcel()
{
    setProgramName(QStringLiteral("Excel"));
}

void OfficeVersion::SetWord()
{
    setProgramName(QStringLiteral("Word"));
}

QString OfficeVersion::textItem(const QString& key)
{
    try {
        return value::CStr(m_store.Item(key, QString()));
    } catch (const value::Error&) {
        return {};
    }
}

void OfficeVersion::setProgram(const QString& thisProgram)
{
    m_store.setItem(QStringLiteral("Program"), thisProgram);
}

QString OfficeVersion::Program()
{
    return textItem(QStringLiteral("Program"));
}

void OfficeVersion::setStandard(const QString& thisStandard)
{
    m_store.setItem(QStringLiteral("Standard"), thisStandard.isEmpty() ? registeredProgram() : thisStandard);
}

QString OfficeVersion::Standard()
{
    QString standard = textItem(QStringLiteral("Standard"));
    if (standard.isEmpty()) {
        standard = registeredProgram();
        m_store.setItem(QStringLiteral("Standard"), standard);
    }
    return standard;
}

void OfficeVersion::setSafeMode(bool thisSafeMode)
{
    m_store.setItem(QStringLiteral("SafeMode"), thisSafeMode);
}

bool OfficeVersion::SafeMode()
{
    try {
        return value::CBool(m_store.Item(QStringLiteral("SafeMode"), false));
    } catch (const value::Error&) {
        return false;
    }
}

QString OfficeVersion::registeredProgram()
{
    // The name "nul" spares an existing document; only its type matters.
    if (m_program == u"Excel")
        return ExecutableFind(QStringLiteral("nul.xlsx"), QString(), true);
    if (m_program == u"Word")
        return ExecutableFind(QStringLiteral("nul.docx"), QString(), true);
    return {};
}

} // namespace foundation
