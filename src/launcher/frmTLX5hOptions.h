#pragma once
// frmTLX5hOptions ("Diverse Optionen bearbeiten"): the modal dialog of the option "Excel manuell
// starten" (Config key ExcelManual, gbExcelManual and the suite's ExcelSettings.ExcelManual).
// Created for one use: it reads the option when it is made; "&Ok" stores the check box in all three,
// "&Abbrechen" and the close box store nothing.
//
// The hidden frame "Lokales Verzeichnis" only changes its own label; nothing of it is stored.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace launcher {

class frmTLX5hOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmTLX5hOptions(QWidget* parent = nullptr);

    void ShowIt();

private:
    void store();

    QCheckBox* chkExcelManual = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* fraLocalDir = nullptr;
    QLabel* lblLocalDir = nullptr;
};

} // namespace launcher
