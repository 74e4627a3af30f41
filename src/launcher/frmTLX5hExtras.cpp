/*
 * Builds the modal extras window in twips with the FormBuilder helpers, wires each button to its
 * outside action (update checker, remote support, options dialog, fee calculator) and fills the
 * version box once from AddinVersionsText when the window is made. Only "Beenden" is wired to
 * close it, through reject, which ends the exec of ShowIt. eventFilter receives only the events of
 * objects it is installed on; its viewport test limits the double-click handling to the version
 * box, and every other event goes on to QDialog.
 */
#include "launcher/frmTLX5hExtras.h"

#include "launcher/ExtrasCommands.h"
#include "launcher/FormBuilder.h"
#include "launcher/VersionText.h"
#include "launcher/modRemote.h"

#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace launcher {

frmTLX5hExtras::frmTLX5hExtras(QWidget* parent)
    : QDialog(parent)
{
    FormSetUp(this, QStringLiteral("frmTLX5hExtras"), QStringLiteral("TLX5 - Extras"), 9015, 3645);

    QGroupBox* fraVersions
        = FrameBox(this, QStringLiteral("fraVersions"), QStringLiteral("Versionen"), 240, 240, 4215, 2535);
    txtVersions = VersionsBox(fraVersions, this);
    PlaceTwips(txtVersions, 240, 360, 3735, 1935);

    btnUpdater = CommandButton(
        this, QStringLiteral("btnUpdater"), QStringLiteral("Updates"), QString(), 240, 3000, ButtonWidth, 375);
    btnRemote = CommandButton(
        this, QStringLiteral("btnRemote"), QStringLiteral("Fernwartung"), QString(), 1680, 3000, ButtonWidth, 375);
    btnOptions = CommandButton(this, QStringLiteral("btnOptions"), QStringLiteral("Optionen"),
        QStringLiteral("Optionen einstellen"), 3120, 3000);
    btnCalculator = CommandButton(this, QStringLiteral("btnCalculator"), QStringLiteral("Tarifrechner"),
        QStringLiteral("Tarifrechner Notariatsgebühren"), 4560, 3000);
    btnQuit = CommandButton(
        this, QStringLiteral("btnQuit"), QStringLiteral("Beenden"), QStringLiteral("Dialog  schliessen"), 7440, 3000);

    connect(btnUpdater, &QPushButton::clicked, this, [] { UpdaterRun(); });
    connect(btnRemote, &QPushButton::clicked, this, [] { RemoteSupportOpen(); });
    // Only the options dialog gets this window as parent; the other actions take no window.
    connect(btnOptions, &QPushButton::clicked, this, [this] { OptionsRun(this); });
    connect(btnCalculator, &QPushButton::clicked, this, [] { CalculatorRun(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { reject(); });

    txtVersions->setPlainText(AddinVersionsText());
}

void frmTLX5hExtras::ShowIt()
{
    // Blocks until reject, from "Beenden" or Esc, ends the modal loop.
    exec();
}

bool frmTLX5hExtras::eventFilter(QObject* watched, QEvent* event)
{
    // The test is on the viewport, not the text box itself, because the mouse events of a
    // QPlainTextEdit are delivered to its viewport.
    if (watched == txtVersions->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        LibraryDateShow();
        // Returning true consumes the double-click, so the text box does not also act on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace launcher
