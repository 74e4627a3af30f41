#include "platform/SwissFileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace platform {

namespace {
enum Column { Name, Size, Type, Modified };

// The width of the widest date the column shows, each digit tried in every place, within the
// margins the view's items keep on both sides.
int widestDateWidth(const QTreeView& view)
{
    const QFontMetrics metrics = view.fontMetrics();
    const QString date = SwissFileColumns::dateText(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    int widest = 0;
    for (int digit = 0; digit <= 9; ++digit) {
        QString same = date;
        for (QChar& c : same)
            if (c.isDigit())
                c = QLatin1Char(char('0' + digit));
        widest = std::max(widest, metrics.horizontalAdvance(same));
    }
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return widest + 2 * margin;
}
} // namespace

void useSwissFileColumns(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SwissFileColumns(&dialog));
    // Qt sizes the date column (or restores the width it was last left at) for shorter dates than
    // ours; it is widened so that a date shows whole.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->resizeSection(Modified, std::max(header->sectionSize(Modified), widestDateWidth(*details)));
    }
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
