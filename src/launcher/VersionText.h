#pragma once
// The version list of the extras window and of the older launcher window's extras tab.

#include <QList>
#include <QString>
#include <functional>

namespace launcher {

// One outside component: its label and how to read its version. A reader that throws (the
// component is missing or cannot tell) leaves the component out.
struct ComponentVersion {
    QString label;
    std::function<QString()> version;
};

// The add-in's version text, then for each component that tells its version a line
// label " (" version ")", each line after CRLF unless the text is still empty.
QString VersionsText(const QString& versions, const QList<ComponentVersion>& components);

// The suite's components in the order of the list: "Interface", "Engine", "Reporting", "Remitex",
// "Liegenschaften" (goSuiteInterface, goFinanceEngine, goReportingModule, goRemitexModule,
// goPropertyModule); a component that is not there raises Error 91.
QList<ComponentVersion> SuiteComponentVersions();

// VersionsText of gsVersions and the suite's components.
QString AddinVersionsText();

} // namespace launcher
