/*
 * Builds one module's action dialog in twips from ActionDialogKindOf: a database frame, an
 * optional settings frame, a service frame with optional users and convert buttons, and an Ok
 * button under them. Each action button stores its code through choose and accepts the dialog.
 * Verify and compact first pass through chooseChecked, which can stop at the multi-user question.
 * Button states are set once from ActionButtonsEnabled and DatabaseOpenFor, and the users list
 * comes from whichever engine or module global matches the module.
 */
#include "launcher/ModuleActionDialog.h"

#include "core/Globals.h"
#include "jet/Database.h"
#include "launcher/FormBuilder.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/DatabaseUsers.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace launcher {

namespace {

// All frames share this left edge and width; the button column, the label column and the dialog's
// width are derived from them.
constexpr int FrameLeft = 240;
constexpr int FrameWidth = 6855;

} // namespace

bool ModuleActionDialog::DatabaseOpenFor(DatabaseModule module)
{
    switch (module) {
    case DatabaseModule::Finance: return core::goFinanceEngine && core::goFinanceEngine->Database();
    case DatabaseModule::Reporting:
    // Salary has no module object of its own here and follows the Reporting module's database.
    case DatabaseModule::Salary: return core::goReportingModule && core::goReportingModule->Database();
    case DatabaseModule::Remitex: return core::goRemitexModule && core::goRemitexModule->Database();
    case DatabaseModule::Vavurazediz: return false;
    }
    // Reached only by a value outside the enum's cases.
    return false;
}

ModuleActionDialog::ModuleActionDialog(DatabaseModule module, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_module(module)
{
    const ActionDialogKind kind = ActionDialogKindOf(module);
    setWindowTitle(kind.caption);
    setObjectName(QStringLiteral("frmTLX5Module"));

    // The database frame is 1935 twips tall and holds buttons at 360, 840 and 1320.
    QGroupBox* fraDatenbank
        = FrameBox(this, QStringLiteral("fraDatenbank"), QStringLiteral("Datenbank"), FrameLeft, 240, FrameWidth, 1935);
    QPushButton* btnOpen = addButton(fraDatenbank, QStringLiteral("btnOpen"), QStringLiteral("Öffnen"),
        QStringLiteral("Eine bestehende Datenbank öffnen"), 360);
    QPushButton* btnClose = addButton(fraDatenbank, QStringLiteral("btnClose"), QStringLiteral("Schliessen"),
        QStringLiteral("Die aktuell geöffnete Datenbank schliessen"), 840);
    QPushButton* btnNew = addButton(fraDatenbank, QStringLiteral("btnNew"), QStringLiteral("Neu"),
        QStringLiteral("Eine neue Datenbank erstellen"), 1320);
    connect(btnOpen, &QPushButton::clicked, this, [this] { choose(ActionOpen); });
    connect(btnClose, &QPushButton::clicked, this, [this] { choose(ActionClose); });
    connect(btnNew, &QPushButton::clicked, this, [this] { choose(ActionNew); });

    // The service frame sits at 2400 unless a settings frame takes that place; then it moves to
    // 3600, which is 2400 plus the 975-twip frame plus a 225-twip gap.
    int serviceTop = 2400;
    QPushButton* btnProperties = nullptr;
    if (kind.hasProperties) {
        QGroupBox* fraSettings = FrameBox(this, QStringLiteral("fraEinstellungen"), QStringLiteral("Einstellungen"),
            FrameLeft, 2400, FrameWidth, 975);
        btnProperties = addButton(fraSettings, QStringLiteral("btnProperties"), QStringLiteral("Eigenschaften"),
            QStringLiteral("Datenbank-Einstellungen bearbeiten"), 360);
        connect(btnProperties, &QPushButton::clicked, this, [this] { choose(ActionProperties); });
        serviceTop = 3600;
    }

    // The convert part needs a separator at 1800 and a button at 2040, hence 2775 instead of 1935.
    const int serviceHeight = kind.hasConvert ? 2775 : 1935;
    QGroupBox* fraService = FrameBox(this, QStringLiteral("fraService"), QStringLiteral("Wartungsarbeiten"), FrameLeft,
        serviceTop, FrameWidth, serviceHeight);
    QPushButton* btnVerify = addButton(fraService, QStringLiteral("btnVerify"), QStringLiteral("Verifizieren"),
        QStringLiteral("Die interne Datenstruktur überprüfen und notfalls korrigieren"), 360);
    QPushButton* btnCompact = addButton(fraService, QStringLiteral("btnCompact"), QStringLiteral("Komprimieren"),
        QStringLiteral("Die Datenbank aufräumen und verlustfrei verkleinern"), 840);
    // The button's caption becomes the question's title, so the refusal names the operation, for
    // example "Verifizieren".
    connect(
        btnVerify, &QPushButton::clicked, this, [this, btnVerify] { chooseChecked(ActionVerify, btnVerify->text()); });
    connect(btnCompact, &QPushButton::clicked, this,
        [this, btnCompact] { chooseChecked(ActionCompact, btnCompact->text()); });
    QPushButton* btnUsers = nullptr;
    if (kind.hasUsers) {
        btnUsers = addButton(fraService, QStringLiteral("btnUsers"), QStringLiteral("Benutzer"),
            QStringLiteral("Die Benutzer zeigen, die diese Datenbank geöffnet haben."), 1320);
        connect(btnUsers, &QPushButton::clicked, this, [this] { usersShow(); });
    }
    QPushButton* btnConvert = nullptr;
    if (kind.hasConvert) {
        auto* line = new QFrame(fraService);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // The separator is inset 240 twips from each side of the frame.
        PlaceTwips(line, 240, 1800, FrameWidth - 480, 30);
        btnConvert = addButton(fraService, QStringLiteral("btnConvert"), QStringLiteral("Konvertieren"),
            QStringLiteral("Datenbank in das neue Format konvertieren"), 2040);
        connect(btnConvert, &QPushButton::clicked, this, [this] { choose(ActionConvert); });
    }

    // Worked for Finance (settings, no convert): serviceTop 3600 plus height 1935 plus 120 gives
    // okTop 5655; the dialog is then 7335 by 6240 twips.
    const int okTop = serviceTop + serviceHeight + 120;
    // Ok is right-aligned with the frames: 240 + 6855 - 1320 = 5775.
    QPushButton* btnOK = CommandButton(
        this, QStringLiteral("btnOK"), QStringLiteral("&Ok"), QString(), FrameLeft + FrameWidth - ButtonWidth, okTop);
    btnOK->setDefault(true);
    // Ok rejects and so leaves Action at 0, the same as the close box.
    connect(btnOK, &QPushButton::clicked, this, [this] { reject(); });
    FixedSizeTwips(this, FrameLeft + FrameWidth + 240, okTop + ButtonHeight + 240);

    // The states are read only here; opening or closing a database while the dialog is up does not
    // change them.
    const ActionButtons enabled = ActionButtonsEnabled(module, DatabaseOpenFor(module));
    btnOpen->setEnabled(enabled.open);
    btnClose->setEnabled(enabled.close);
    btnNew->setEnabled(enabled.create);
    btnVerify->setEnabled(enabled.verify);
    btnCompact->setEnabled(enabled.compact);
    if (btnProperties)
        btnProperties->setEnabled(enabled.properties);
    if (btnUsers)
        btnUsers->setEnabled(enabled.users);
    if (btnConvert)
        btnConvert->setEnabled(enabled.convert);
}

QPushButton* ModuleActionDialog::addButton(
    QWidget* frame, const QString& name, const QString& caption, const QString& text, int top)
{
    // The button goes at 240; the label starts at 1680, past the 1320-wide button, and is 45 twips
    // lower to line up with the caption, filling 6855 - 1680 - 240 = 4935 twips.
    QPushButton* button = CommandButton(frame, name, caption, QString(), 240, top);
    Label(frame, name + QStringLiteral("Label"), text, 1680, top + 45, FrameWidth - 1680 - 240, 255);
    return button;
}

void ModuleActionDialog::choose(int action)
{
    // Action is set before accept, so the caller can read it once the dialog has ended.
    m_action = action;
    accept();
}

void ModuleActionDialog::chooseChecked(int action, const QString& title)
{
    // Only dialogs whose kind has checksUsers ask; the others go straight on.
    if (ActionDialogKindOf(m_module).checksUsers && !CheckSingleUser(title))
        return;
    choose(action);
}

std::shared_ptr<suite::DatabaseUsers> ModuleActionDialog::users() const
{
    switch (m_module) {
    // Salary and Vavurazediz fall to the default and have no users list.
    case DatabaseModule::Finance: return core::goFinanceEngine ? core::goFinanceEngine->Users() : nullptr;
    case DatabaseModule::Reporting: return core::goReportingModule ? core::goReportingModule->Users() : nullptr;
    case DatabaseModule::Remitex: return core::goRemitexModule ? core::goRemitexModule->Users() : nullptr;
    default: return nullptr;
    }
}

bool ModuleActionDialog::CheckSingleUser(const QString& title)
{
    const auto list = users();
    // With no users list, or fewer than two users, the operation may go on.
    if (!list || list->UserList(0, true, 0).size() < 2)
        return true;
    // Either answer refuses the operation; Yes only opens the users window first.
    if (ui::MsgBox(SingleUserQuestion(title), ui::style::YesNo | ui::style::Question, title) == ui::Answer::Yes)
        usersShow();
    return false;
}

void ModuleActionDialog::usersShow()
{
    // Nothing is shown when the module has no users list.
    if (const auto list = users())
        list->UsersShow(0, true, 0);
}

} // namespace launcher
