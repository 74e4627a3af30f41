#include "suite/interface/PrintSettings.h"

#include "suite/interface/SettingsStorage.h"
#include "value/Error.h"

namespace suite {

namespace {

const QString Section = QStringLiteral("PrintSettings");
const char* const Names[]
    = {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter", "LeftHeaderPicture",
        "CenterHeaderPicture", "RightHeaderPicture", "LeftFooterPicture", "CenterFooterPicture", "RightFooterPicture"};

QString defaultText(const QString& name)
{
    if (name == QLatin1String("LeftFooter"))
        return QStringLiteral("Seite &P von &N");
    if (name == QLatin1String("RightFooter"))
        return QStringLiteral("&D");
    return QString();
}

} // namespace

bool PrintSettings::Landscape() const
{
    return m_storage->read(Section, QStringLiteral("Landscape")) == QLatin1String("True");
}

void PrintSettings::setLandscape(bool landscape)
{
    m_storage->write(
        Section, QStringLiteral("Landscape"), landscape ? QStringLiteral("True") : QStringLiteral("False"));
}

QString PrintSettings::text(const char* name) const
{
    const QString key = QString::fromLatin1(name);
    for (const auto& [k, value] : m_storage->section(Section))
        if (k == key)
            return value;
    return defaultText(key);
}

void PrintSettings::set(const QString& name, const QString& text)
{
    for (const char* known : Names) {
        if (name == QLatin1String(known)) {
            m_storage->write(Section, name, text);
            return;
        }
    }
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Unbekannte Druckeinstellung: %1").arg(name));
}

} // namespace suite
