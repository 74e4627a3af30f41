#include "platform/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace platform {

SaveFileDialog::SaveFileDialog(
    QWidget* parent, const QString& caption, const QString& start, const QString& filter, const QString& suffix)
    : QFileDialog(parent, caption, start, filter)
    , m_suffix(suffix)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QString SaveFileDialog::withSuffix(const QString& fileName, const QString& suffix)
{
    if (fileName.isEmpty() || suffix.isEmpty() || fileName.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        return fileName;
    return fileName.endsWith(u'.') ? fileName + suffix : fileName + u'.' + suffix;
}

void SaveFileDialog::accept()
{
    // The name as typed (Qt's own dialog; a folder's name is left for Qt to enter it).
    auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameField && !nameField->text().trimmed().isEmpty()
        && !QFileInfo(QDir(directory()).filePath(nameField->text())).isDir()) {
        const QString whole = withSuffix(nameField->text(), m_suffix);
        if (whole != nameField->text())
            nameField->setText(whole);
    }
    QFileDialog::accept();
}

}  // namespace platform
