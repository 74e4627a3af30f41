/*
 * Adds the type's suffix to a typed file name just before Qt's save dialog accepts it, so that
 * Qt's replace question and the selected file both see the whole name. A name that is a folder in
 * the dialog's folder is left for Qt to enter.
 */
#include "platform/SaveFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

namespace platform {

SaveFileDialog::SaveFileDialog(
    QWidget* parent, const QString& caption, const QString& start, const QString& filter, const QString& suffix)
    : QFileDialog(parent, caption, start, filter)
    , m_suffix(suffix)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

QString SaveFileDialog::trimmedName(const QString& fileName)
{
    // lastIndexOf gives -1 without a separator, so folderEnd is 0 and the whole text is trimmed;
    // "a/b.xlsx " gives "a/" + "b.xlsx".
    const qsizetype folderEnd = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1;
    return fileName.left(folderEnd) + fileName.mid(folderEnd).trimmed();
}

QString SaveFileDialog::withSuffix(const QString& fileName, const QString& suffix)
{
    const QString name = trimmedName(fileName);
    if (name.isEmpty() || suffix.isEmpty() || name.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        return name;
    // "Bericht." with "xlsx" gives "Bericht.xlsx", not "Bericht..xlsx".
    return name.endsWith(u'.') ? name + suffix : name + u'.' + suffix;
}

void SaveFileDialog::accept()
{
    // The name as typed (Qt's own dialog; a folder's name is left for Qt to enter it).
    auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameField && !nameField->text().trimmed().isEmpty()) {
        const QString typed = trimmedName(nameField->text());
        // The folder test is made against directory(), not the working directory.
        const QString whole = QFileInfo(QDir(directory()).filePath(typed)).isDir() ? typed : withSuffix(typed, m_suffix);
        // Set only when changed, trailing spaces included.
        if (whole != nameField->text())
            nameField->setText(whole);
    }
    QFileDialog::accept();
}

}  // namespace platform
