/*
 * Builds the dialog from a FolderRequest: an optional title label, the status label, a tree over a
 * QFileSystemModel rooted at the request's folder, and OK and Abbrechen buttons wired to accept
 * and reject. The tree's current index alone decides the highlighted path. Each change of it, by
 * the user or through highlight, runs updateStatus, which rewrites the status label whether or not
 * it is shown.
 */
#include "ui/FolderChooserDialog.h"

#include "ui/PathCompaction.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

FolderChooserDialog::FolderChooserDialog(const FolderRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_model(new QFileSystemModel(this))
    , m_tree(new QTreeView(this))
    , m_status(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Ordner suchen"));
    auto* layout = new QVBoxLayout(this);
    if (!request.title.isEmpty())
        layout->addWidget(new QLabel(request.title, this));
    // The status line shows what fits; a long path never widens the dialog.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->setVisible(request.statusLine);
    layout->addWidget(m_status);

    // An empty root folder means the file-system root "/".
    const QString root = request.rootFolder.isEmpty() ? QStringLiteral("/") : request.rootFolder;
    // Shows folders only unless files are asked for; NoDotAndDotDot keeps the "." and ".." entries
    // out of the tree.
    m_model->setFilter(
        request.includeFiles ? QDir::AllEntries | QDir::NoDotAndDotDot : QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(root);
    m_tree->setModel(m_model);
    m_tree->setRootIndex(m_model->index(root));
    m_tree->setHeaderHidden(true);
    // Only the name column stays; the model's other columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    layout->addWidget(m_tree);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Keeps the status text in step with the user's moves through the tree.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateStatus(); });
    resize(420, 480);
    if (!request.startFolder.isEmpty())
        highlight(request.startFolder);
}

void FolderChooserDialog::highlight(const QString& path)
{
    // A path outside the model gives an invalid index, which leaves nothing highlighted, so
    // highlightedPath answers "".
    const QModelIndex index = m_model->index(path);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    updateStatus();
}

QString FolderChooserDialog::highlightedPath() const
{
    const QModelIndex index = m_tree->currentIndex();
    return index.isValid() ? m_model->filePath(index) : QString();
}

QString FolderChooserDialog::statusText() const
{
    return m_status->text();
}

void FolderChooserDialog::updateStatus()
{
    const QString path = highlightedPath();
    // With nothing highlighted the label is emptied, so statusText answers "".
    if (path.isEmpty()) {
        m_status->clear();
        return;
    }
    const QFontMetrics metrics = m_status->fontMetrics();
    const QString prefix = QString::fromUtf8(FolderStatusPrefix);
    const int width = m_status->width() - metrics.horizontalAdvance(prefix) + 80;
    m_status->setText(
        prefix + CompactPath(path, width, [&](const QString& s) { return metrics.horizontalAdvance(s); }));
}

} // namespace ui
