#pragma once
// Qt's save dialog for files of one type: a name given without the type's suffix gets it before the
// dialog asks whether to replace a file of that name, so that "Bericht" finds "Bericht.xlsx" and
// asks first. Spaces before and after the name are dropped first ("Bericht.xlsx " is "Bericht.xlsx").
// The suffix is added to every name that does not end in it ("Kontrolle per 31.12.2026" becomes
// "Kontrolle per 31.12.2026.xlsx"); the name field then shows the whole name, also when the user
// declines to replace the file. A folder's name still enters the folder. (Qt's defaultSuffix is not
// used: it skips names with a dot, and it takes a folder's name relative to the working directory, so
// that "Archiv" typed in the dialog's folder would be saved as "Archiv.xlsx".)

#include <QFileDialog>

namespace platform {

class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // suffix: without the dot ("xlsx"); "" leaves names as typed.
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
        const QString& suffix);

    // fileName (trimmedName) ending in "." + suffix: unchanged when it ends in it already (without
    // regard to case), else with it appended (a trailing dot is kept as the suffix's own). "" and a
    // suffix of "" leave the name as it is.
    static QString withSuffix(const QString& fileName, const QString& suffix);
    // fileName without the spaces before and after its name ("Bericht.xlsx " is "Bericht.xlsx"); the
    // folders before it stay as they are.
    static QString trimmedName(const QString& fileName);

public Q_SLOTS:
    void accept() override;

private:
    QString m_suffix;
};

}  // namespace platform
