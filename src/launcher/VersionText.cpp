/*
 * Builds the add-in's version text from gsVersions and a list of labelled readers, one per suite
 * component, each calling that component's Version() only when it is read.
 */
#include "launcher/VersionText.h"

#include "core/Globals.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "value/Error.h"

#include <memory>

namespace launcher {

namespace {

template <typename T> std::function<QString()> versionOf(const std::shared_ptr<T>& component)
{
    // The lambda captures the global pointer by reference, so each call sees the pointer as it is
    // at that moment and throws Error 91 while the component is not there.
    return [&component] {
        if (!component)
            throw value::Error(value::err::ObjectVariableNotSet);
        return component->Version();
    };
}

} // namespace

QString VersionsText(const QString& versions, const QList<ComponentVersion>& components)
{
    QString text = versions;
    for (const ComponentVersion& component : components) {
        QString version;
        try {
            // A reader that throws value::Error leaves out its line, and no separator is added for
            // it.
            version = component.version();
        } catch (const value::Error&) {
            continue;
        }
        // Example: an empty versions text and two readable components give "Interface
        // (v)\r\nEngine (w)", with no CRLF before the first line.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += component.label + QStringLiteral(" (") + version + QLatin1Char(')');
    }
    return text;
}

QList<ComponentVersion> SuiteComponentVersions()
{
    return {
        {QStringLiteral("Interface"), versionOf(core::goSuiteInterface)},
        {QStringLiteral("Engine"), versionOf(core::goFinanceEngine)},
        {QStringLiteral("Reporting"), versionOf(core::goReportingModule)},
        {QStringLiteral("Remitex"), versionOf(core::goRemitexModule)},
        {QStringLiteral("Liegenschaften"), versionOf(core::goPropertyModule)},
    };
}

QString AddinVersionsText()
{
    return VersionsText(core::gsVersions, SuiteComponentVersions());
}

} // namespace launcher
