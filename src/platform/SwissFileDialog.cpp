#include "platform/SwissFileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

namespace platform {

namespace {
enum Column { Name, Size, Type, Modified };
}

void useSwissFileColumns(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SwissFileColumns(&dialog));
}

QString askFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter, bool save)
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    useSwissFileColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QVariant SwissFileColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != Size && index.column() != Modified))
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    if (index.column() == Modified)
        return dateText(info.lastModified());
    return info.isDir() ? QIdentityProxyModel::data(index, role) : QVariant(sizeText(info.size()));
}

QString SwissFileColumns::sizeText(qint64 bytes)
{
    return QLocale(QLocale::German, QLocale::Switzerland)
        .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString SwissFileColumns::dateText(const QDateTime& moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

}  // namespace platform
