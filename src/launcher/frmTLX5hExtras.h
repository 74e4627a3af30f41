#pragma once
// frmTLX5hExtras ("TLX5 - Extras"): the modal extras window of the launcher window: the versions of
// the add-in and of the suite's components (a double-click tells the library file's date), the
// update checker, remote support, the options dialog and the fee calculator. Created for one use.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace launcher {

class frmTLX5hExtras : public QDialog {
    Q_OBJECT

public:
    explicit frmTLX5hExtras(QWidget* parent = nullptr);

    // Shows the window modally until "Beenden" or Esc.
    void ShowIt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* txtVersions = nullptr;
    QPushButton* btnUpdater = nullptr;
    QPushButton* btnRemote = nullptr;
    QPushButton* btnOptions = nullptr;
    QPushButton* btnCalculator = nullptr;
    QPushButton* btnQuit = nullptr;
};

} // namespace launcher
