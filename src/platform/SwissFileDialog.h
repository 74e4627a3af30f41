#pragma once
// Qt's own file dialog with its size and date columns in de-CH, as the rest of the programs write
// them, whatever the system's locale ("14.12.2026 09:30", "12.1 kB"; Qt itself takes them from the
// system's locale, not the default one), the date column wide enough to show them whole, the type
// column wide enough for the types of the files it lists, and the name column for their names (the
// dialog grows as far as the screen allows; a name longer than the room left is cut at its end). The
// dialog is Qt's own, never the desktop's: only that one shows the columns this way.

#include <QIdentityProxyModel>

class QFileDialog;
class QWidget;

namespace platform {

// Sets the columns on the dialog (before exec).
void useSwissFileColumns(QFileDialog& dialog);
// A file to open (an existing one) or to save (asking before one is overwritten), as QFileDialog's
// getOpenFileName and getSaveFileName ask for it; "" when cancelled. `start`: a folder or a file.
// suffix (without the dot): a name to save is made to end in it before the question whether to
// replace a file (SaveFileDialog); "" takes names as typed.
QString askFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter, bool save,
    const QString& suffix = QString());

// The proxy between the dialog's file system model and its views.
class SwissFileColumns : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString sizeText(qint64 bytes);
    static QString dateText(const QDateTime& moment);
};

}  // namespace platform
