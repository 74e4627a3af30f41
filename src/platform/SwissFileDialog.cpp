#include "platform/SwissFileDialog.h"

#include "platform/SaveFileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <memory>

namespace platform {

namespace {
enum Column { Name, Size, Type, Modified };

// The width a text takes in a column: the text within the margins the view's items keep on both
// sides.
int columnWidth(const QTreeView& view, int textWidth)
{
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return textWidth + 2 * margin;
}

// The width of the widest date the column shows, each digit tried in every place.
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
    return columnWidth(view, widest);
}

// The width of the widest cell of a column in the rows first to last under parent.
int widestCell(const QTreeView& view, int column, const QModelIndex& parent, int first, int last)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex cell = model->index(row, column, parent);
        if (QAbstractItemDelegate* delegate = view.itemDelegateForIndex(cell))
            widest = std::max(widest, delegate->sizeHint(option, cell).width());
    }
    return widest;
}

// The name column shows the names whole beside the others (also as they were left the last time),
// so that the date stays in view: the dialog grows as far as the screen allows. Where the screen is
// too narrow, the name column keeps the room left (at least a third of the view) and a longer name is
// cut at its end.
void fitNameColumn(QTreeView& view)
{
    // Before the dialog shows, the view has no width of its own yet.
    if (!view.isVisible())
        return;
    QHeaderView* header = view.header();
    int others = widestDateWidth(view);
    for (const int shown : {Size, Type})
        if (!header->isSectionHidden(shown))
            others += header->sectionSize(shown);
    const int viewWidth = view.viewport()->width();
    int room = viewWidth - others;
    // The widest name as the view measures its first column (with its indentation).
    const int names = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(Name);
    if (names > room) {
        QWidget* dialog = view.window();
        const int screenWidth = dialog->screen() ? dialog->screen()->availableGeometry().width() : dialog->width();
        const int wider = std::min(dialog->width() + names - room, std::max(dialog->width(), screenWidth));
        room += wider - dialog->width();
        if (wider != dialog->width())
            dialog->resize(wider, dialog->height());
    }
    // As wide as it was where that fits, never narrower than the names where they fit.
    const int width = std::max(std::min(header->sectionSize(Name), room), std::min(names, room));
    header->resizeSection(Name, std::max(width, viewWidth / 3));
}

// Widens the type column to the widest type of the rows first to last under parent (it never
// narrows), and fits the name column.
void widenToTexts(QTreeView& view, const QModelIndex& parent, int first, int last)
{
    QHeaderView* header = view.header();
    if (const int types = widestCell(view, Type, parent, first, last); types > header->sectionSize(Type))
        header->resizeSection(Type, types);
    fitNameColumn(view);
}

} // namespace

void useSwissFileColumns(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* columns = new SwissFileColumns(&dialog);
    dialog.setProxyModel(columns);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    // Qt sizes the date column (or restores the width it was last left at) for shorter dates than
    // ours; it is widened so that a date shows whole.
    QHeaderView* header = details->header();
    header->resizeSection(Modified, std::max(header->sectionSize(Modified), widestDateWidth(*details)));
    // Qt's type column fits a short type ("Micr…latt" for a workbook), and Qt's name column cut
    // names in their middle: they widen to the files' types and names as the folder is read, and of
    // a folder entered again; the names also once the dialog shows.
    details->setTextElideMode(Qt::ElideRight);
    QObject::connect(columns, &QAbstractItemModel::rowsInserted, details,
        [details](const QModelIndex& parent, int first, int last) { widenToTexts(*details, parent, first, last); });
    QObject::connect(columns, &QAbstractItemModel::dataChanged, details,
        [details](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            if (topLeft.column() <= Type && bottomRight.column() >= Type)
                widenToTexts(*details, topLeft.parent(), topLeft.row(), bottomRight.row());
        });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, details, [details] {
        const QModelIndex root = details->rootIndex();
        if (const QAbstractItemModel* model = details->model(); model && model->rowCount(root) > 0)
            widenToTexts(*details, root, 0, model->rowCount(root) - 1);
    });
    QTimer::singleShot(0, details, [details] { fitNameColumn(*details); });
}

QString askFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter, bool save,
    const QString& suffix)
{
    std::unique_ptr<QFileDialog> dialog;
    if (save) {
        dialog = std::make_unique<SaveFileDialog>(parent, caption, start, filter, suffix);
    } else {
        dialog = std::make_unique<QFileDialog>(parent, caption, start, filter);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    useSwissFileColumns(*dialog);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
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
