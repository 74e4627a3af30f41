/*
 * Builds the options dialog, reads ExcelManual from Config into gbExcelManual and the check box
 * when it is made, and runs store before accept when "&Ok" is clicked. The frame "Lokales
 * Verzeichnis" is built and wired but hidden. Its three buttons only rewrite lblLocalDir, and
 * store never reads that label.
 */
#include "launcher/frmTLX5hOptions.h"

#include "core/Globals.h"
#include "foundation/LocalFolder.h"
#include "launcher/FormBuilder.h"
#include "launcher/LauncherGlobals.h"
#include "suite/interface/ExcelSettings.h"
#include "suite/interface/SuiteInterface.h"
#include "value/Conversions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace launcher {

frmTLX5hOptions::frmTLX5hOptions(QWidget* parent)
    : QDialog(parent)
{
    FormSetUp(this, QStringLiteral("frmTLX5hOptions"), QStringLiteral("Diverse Optionen bearbeiten"), 7170, 1365);

    QGroupBox* fraExcel
        = FrameBox(this, QStringLiteral("fraExcel"), QStringLiteral("Excel-Startverhalten"), 240, 240, 5175, 855);
    chkExcelManual = new QCheckBox(QStringLiteral("Excel manuell starten"), fraExcel);
    chkExcelManual->setObjectName(QStringLiteral("chkExcelManual"));
    PlaceTwips(chkExcelManual, 240, 360, 2775, 255);
    btnOK = CommandButton(this, QStringLiteral("btnOK"), QStringLiteral("&Ok"), QString(), 5640, 240, 1335, 375);
    // As the default button, "&Ok" is what Enter triggers, so Enter also stores.
    btnOK->setDefault(true);
    btnCancel = CommandButton(
        this, QStringLiteral("btnCancel"), QStringLiteral("&Abbrechen"), QString(), 5640, 720, 1335, 375);

    fraLocalDir
        = FrameBox(this, QStringLiteral("fraLocalDir"), QStringLiteral("Lokales Verzeichnis"), 240, 1200, 6735, 1215);
    lblLocalDir = Label(fraLocalDir, QStringLiteral("lblLocalDir"), QString(), 240, 360, 6255, 255);
    const QString standardTip = QStringLiteral("Standardauswahl wiederherstellen");
    QPushButton* btnStandard = CommandButton(
        fraLocalDir, QStringLiteral("btnLocalDirStandard"), QStringLiteral("Standard"), standardTip, 240, 720);
    QPushButton* btnDelete = CommandButton(
        fraLocalDir, QStringLiteral("btnLocalDirDelete"), QStringLiteral("Löschen"), standardTip, 1680, 720);
    QPushButton* btnChoose = CommandButton(fraLocalDir, QStringLiteral("btnLocalDirChoose"), QStringLiteral("Wählen"),
        QStringLiteral("Alle Aktionen"), 3120, 720);
    fraLocalDir->hide();

    // This sets the global at construction, so even a cancelled dialog leaves gbExcelManual equal
    // to the stored Config value.
    core::gbExcelManual = value::CBool(ConfigRead(QStringLiteral("ExcelManual"), false));
    chkExcelManual->setChecked(core::gbExcelManual);
    const value::Variant localDir = ConfigRead(QStringLiteral("LocalDir"), QString());
    // A missing setting leaves the label empty.
    lblLocalDir->setText(localDir.hasValue() ? value::CStr(localDir) : QString());

    connect(btnOK, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnStandard, &QPushButton::clicked, this,
        [this] { lblLocalDir->setText(foundation::LocalFolderGet(false, false, true)); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { lblLocalDir->clear(); });
    connect(btnChoose, &QPushButton::clicked, this, [this] {
        const QString folder
            = foundation::ChooseFolder(0, QStringLiteral("Lokales Verzeichnis wählen"), lblLocalDir->text());
        // An empty result, such as a cancelled choice, keeps the label as it was.
        if (!folder.isEmpty())
            lblLocalDir->setText(folder);
    });
}

void frmTLX5hOptions::ShowIt()
{
    exec();
}

void frmTLX5hOptions::store()
{
    // The global and Config are always written; the suite's ExcelSettings is updated only when a
    // suite interface exists.
    core::gbExcelManual = chkExcelManual->isChecked();
    ConfigWrite(QStringLiteral("ExcelManual"), core::gbExcelManual);
    if (core::goSuiteInterface)
        core::goSuiteInterface->ExcelSettings()->setExcelManual(core::gbExcelManual);
}

} // namespace launcher
