#pragma once
// The settings a suite folder carries for everyone who works in it: the file "suite.conf" beside the
// client's year files, in the settings area's text form. Section "Modules" names the module
// databases the launcher opens with a Finance year, a key per module ("Reporting", "Remitex"), each a
// file name in the suite folder or a path:
//
//   [Tarvelo\Suite\Modules]
//   "Reporting"="Alpenblick.tdb5r"

#include <QString>

namespace suite {

class SuiteFolderSettings {
public:
    static const QString FileName;

    explicit SuiteFolderSettings(QString folder);

    // The module's database as a full path; "" when the settings name none or there is no file.
    QString moduleDatabase(const QString& module) const;
    // Names the module's database (a file name in the folder or a path). Error 75 when the file
    // cannot be written.
    void setModuleDatabase(const QString& module, const QString& fileOrPath);

private:
    QString m_folder;
};

} // namespace suite
