/*
 * Shows the details dialog for the open Finance database. Three radio choices pick which database
 * the lower frames apply to: Finance goes through the suite interface and engine, while Reporting
 * and Remitex go through their module objects. DatabaseRefresh gets which frames and buttons apply
 * from DetailsStateFor, using the choice and whether that database has a name. ShowIt selects the
 * first choice, fills the "Aktuell" text and shows the dialog, and closing it deletes the object.
 */
#include "launcher/frmTLX5hDetails.h"

#include "core/Globals.h"
#include "launcher/DatabaseDescription.h"
#include "launcher/FormBuilder.h"
#include "launcher/LauncherGlobals.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/DatabaseModule.h"
#include "suite/modules/DatabaseUsers.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace launcher {

namespace {

// A button with its explaining label to its right.
QPushButton* actionRow(QGroupBox* frame, const QString& name, const QString& caption, const QString& text, int top,
    QLabel** label = nullptr)
{
    // Puts the button at 240 and its explanation at 1680, 45 lower, both on the given row.
    QPushButton* button = CommandButton(frame, name, caption, QString(), 240, top);
    QLabel* explanation = Label(frame, name + QStringLiteral("Label"), text, 1680, top + 45, 4695, 255);
    // Only the users row asks for its label, so DatabaseRefresh can hide it together with the
    // button.
    if (label)
        *label = explanation;
    return button;
}

} // namespace

frmTLX5hDetails::frmTLX5hDetails(QWidget* parent)
    : QDialog(parent)
{
    // Because of this attribute, close() from "Beenden" or the close box deletes the dialog; no
    // pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    FormSetUp(this, QStringLiteral("frmTLX5hDetails"), QStringLiteral("TLX5 - Details"), 9000, 7230);

    fraActuel = FrameBox(this, QStringLiteral("fraActuel"), QStringLiteral("Aktuell"), 240, 240, 8535, 1575, true);
    lblActual = Label(fraActuel, QStringLiteral("lblActual"), QString(), 240, 360, 6735, 975);
    QFont actualFont = lblActual->font();
    actualFont.setPointSize(12);
    actualFont.setBold(true);
    lblActual->setFont(actualFont);
    lblActual->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnQuit = CommandButton(fraActuel, QStringLiteral("btnQuit"), QStringLiteral("Beenden"), QString(), 6975, 240);
    NormalFontChildren(fraActuel);

    fraDatabase = FrameBox(this, QStringLiteral("fraDatabase"), QStringLiteral("Datenbank"), 240, 1920, 8535, 975);
    lblDatabase = Label(fraDatabase, QStringLiteral("lblDatabase"), QString(), 240, 300, 8055, 615);
    lblDatabase->setWordWrap(true);
    lblDatabase->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QGroupBox* fraModule
        = FrameBox(this, QStringLiteral("fraModule"), QStringLiteral("Datenbanken"), 240, 3000, 1695, 3975);
    for (int i = 0; i < 3; ++i) {
        // Option i stands for DetailsChoice(i), so the enum order sets the button order.
        auto* option = new QRadioButton(DetailsChoiceCaption(DetailsChoice(i)), fraModule);
        option->setObjectName(QStringLiteral("optDatabase%1").arg(i));
        PlaceTwips(option, 240, 360 + i * 480, 1215, 255);
        connect(option, &QRadioButton::clicked, this, [this, i] { optDatabaseClick(i); });
        optDatabase[i] = option;
    }

    fraAction = FrameBox(this, QStringLiteral("fraAction"), QStringLiteral("Aktionen"), 2160, 3000, 6615, 1935);
    btnOpen = actionRow(fraAction, QStringLiteral("btnOpen"), QStringLiteral("Öffnen"),
        QStringLiteral("Eine bestehende Datenbank öffnen"), 360);
    btnClose = actionRow(fraAction, QStringLiteral("btnClose"), QStringLiteral("Schliessen"),
        QStringLiteral("Die aktuell geöffnete Datenbank schliessen"), 840);
    btnNew = actionRow(fraAction, QStringLiteral("btnNew"), QStringLiteral("Neu"),
        QStringLiteral("Eine neue Datenbank erstellen"), 1320);

    // Takes the same place and size as fraAction; which of the two is visible comes from
    // DetailsStateFor.
    fraProperties
        = FrameBox(this, QStringLiteral("fraProperties"), QStringLiteral("Eigenschaften"), 2160, 3000, 6615, 1935);
    btnEditProperties = actionRow(fraProperties, QStringLiteral("btnEditProperties"), QStringLiteral("Bearbeiten"),
        QStringLiteral("Datenbank Eigenschaften bearbeiten."), 360);

    fraService
        = FrameBox(this, QStringLiteral("fraService"), QStringLiteral("Wartungsarbeiten"), 2160, 5040, 6615, 1935);
    btnVerify = actionRow(fraService, QStringLiteral("btnVerify"), QStringLiteral("Verifizieren"),
        QStringLiteral("Die interne Datenstruktur überprüfen und notfalls korrigieren"), 360);
    btnCompact = actionRow(fraService, QStringLiteral("btnCompact"), QStringLiteral("Komprimieren"),
        QStringLiteral("Die Datenbank aufräumen und verlustfrei verkleinern"), 840);
    btnUsers = actionRow(fraService, QStringLiteral("btnUsers"), QStringLiteral("Benutzer"),
        QStringLiteral("Die Benutzer zeigen, die diese Datenbank geöffnet haben."), 1320, &lblUsers);

    // Open, close and new act only on chosenModule. For Finance that is null, so these clicks only
    // refresh the display.
    connect(btnOpen, &QPushButton::clicked, this,
        [this] { runModuleAction([](suite::DatabaseModule& module) { module.DatabaseOpen(); }); });
    connect(btnClose, &QPushButton::clicked, this,
        [this] { runModuleAction([](suite::DatabaseModule& module) { module.DatabaseClose(); }); });
    connect(btnNew, &QPushButton::clicked, this,
        [this] { runModuleAction([](suite::DatabaseModule& module) { module.DatabaseNew(); }); });
    // Property editing always goes to the suite interface, whatever choice is set.
    connect(btnEditProperties, &QPushButton::clicked, this, [] { core::goSuiteInterface->DatabasePropertiesEdit(); });
    connect(btnVerify, &QPushButton::clicked, this, [this] { runVerify(); });
    connect(btnCompact, &QPushButton::clicked, this, [this] { runCompact(); });
    connect(btnUsers, &QPushButton::clicked, this, [this] { runUsers(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { close(); });
}

void frmTLX5hDetails::ShowIt()
{
    // setChecked does not emit clicked, so optDatabaseClick is called directly to set m_choice and
    // fill the frames.
    optDatabase[0]->setChecked(true);
    optDatabaseClick(0);
    const auto& engine = core::goFinanceEngine;
    const QString name = financeDatabaseName();
    // The text is set only when a Finance database is open, but the tooltip is set either way,
    // even to an empty name.
    if (financeDatabaseOpen()) {
        const auto client = engine->Client();
        lblActual->setText(
            CurrentDatabaseText(name, engine->YearBegin(), engine->YearEnd(), client ? client->Name() : QString()));
    }
    lblActual->setToolTip(name);
    show();
}

void frmTLX5hDetails::optDatabaseClick(int index)
{
    m_choice = DetailsChoice(index);
    fraDatabase->setTitle(DetailsChoiceCaption(m_choice));
    DatabaseRefresh();
}

suite::DatabaseModule* frmTLX5hDetails::chosenModule() const
{
    // Finance and any other value give nullptr, so callers handle Finance on their own paths.
    switch (m_choice) {
    case DetailsChoice::Reporting: return core::goReportingModule.get();
    case DetailsChoice::Remitex: return core::goRemitexModule.get();
    default: return nullptr;
    }
}

QString frmTLX5hDetails::moduleDatabaseName() const
{
    if (m_choice == DetailsChoice::Finance)
        return financeDatabaseName();
    const suite::DatabaseModule* module = chosenModule();
    return module ? module->DatabaseName() : QString();
}

void frmTLX5hDetails::DatabaseRefresh()
{
    const QString name = moduleDatabaseName();
    lblDatabase->setText(name);
    // An empty name counts as "no database" for the chosen choice.
    const DetailsState state = DetailsStateFor(m_choice, !name.isEmpty());
    fraAction->setVisible(state.actions);
    fraProperties->setVisible(state.properties);
    fraService->setVisible(state.service);
    btnUsers->setVisible(state.users);
    lblUsers->setVisible(state.users);
    btnOpen->setEnabled(state.open);
    btnClose->setEnabled(state.close);
    btnNew->setEnabled(state.create);
}

void frmTLX5hDetails::runModuleAction(const std::function<void(suite::DatabaseModule&)>& action)
{
    if (suite::DatabaseModule* module = chosenModule())
        action(*module);
    // The display refreshes even when no module was acted on, so it matches the state after the
    // action.
    DatabaseRefresh();
}

void frmTLX5hDetails::runVerify()
{
    // The dialog stays hidden while the verification runs.
    hide();
    if (m_choice == DetailsChoice::Finance)
        core::goSuiteInterface->DatabaseVerify();
    else if (suite::DatabaseModule* module = chosenModule())
        module->DatabaseVerify();
    // Back as a modal dialog, as it was.
    setModal(true);
    show();
}

void frmTLX5hDetails::runCompact()
{
    if (m_choice == DetailsChoice::Finance)
        core::goSuiteInterface->DatabaseCompact();
    else if (suite::DatabaseModule* module = chosenModule())
        module->DatabaseCompact();
}

void frmTLX5hDetails::runUsers()
{
    // The Remitex choice shows no users here.
    if (m_choice == DetailsChoice::Finance)
        core::goFinanceEngine->Users()->UsersShow(0, true, 0);
    else if (m_choice == DetailsChoice::Reporting)
        core::goReportingModule->Users()->UsersShow(0, true, 0);
}

} // namespace launcher
