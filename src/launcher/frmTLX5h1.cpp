/*
 * Builds and drives the main launcher window. The constructor lays out three frames: "Aktuell"
 * with the logo and the open-database text, "Buchhaltungen" with the recent buttons and
 * Öffnen/Schliessen/Neu, and "Aktionen". It also connects their clicks. Load starts the quiet
 * update checker, reads the recent list from an Opt store and fills the buttons; UnloadWindow
 * writes the list back before it frees that store. Opening, closing, creating and picking a
 * business year all pass through DataBaseOpen or DataBaseClose, which end in FilesRefresh.
 * FilesRefresh shows the open database, and FileOpen switches the controls between the "no
 * database" and "database open" states.
 */
#include "launcher/frmTLX5h1.h"

#include "core/Globals.h"
#include "foundation/Opt.h"
#include "foundation/Wait.h"
#include "jet/Database.h"
#include "launcher/DatabaseDescription.h"
#include "launcher/FormBuilder.h"
#include "launcher/LauncherCore.h"
#include "launcher/LauncherGlobals.h"
#include "launcher/frmTLX5hDetails.h"
#include "launcher/frmTLX5hExtras.h"
#include "launcher/frmTLX5hYears.h"
#include "launcher/modRemote.h"
#include "platform/EventPump.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MousePointer.h"
#include "ui/PopupMenu.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace launcher {

frmTLX5h1::frmTLX5h1()
{
    // FormSetUp must run before ArrangeLayout, because every frame and button created there is a
    // child of this window.
    FormSetUp(this, QStringLiteral("frmTLX5h1"), QStringLiteral("TLX5 - Tarvelo Suite 5 - Hauptprogramm"));
    ArrangeLayout();
}

frmTLX5h1::~frmTLX5h1() = default;

// --- Layout ---

void frmTLX5h1::ArrangeLayout()
{
    // All positions and sizes are in twips, passed to the FormBuilder helpers.
    constexpr int left = 240;
    constexpr int actualHeight = 1575;
    // Recent buttons 4200 wide in two columns, ten rows of 345 from 360; the buttons below at 4050.
    constexpr int recentLeft = 240;
    constexpr int recentTop = 360;
    constexpr int recentWidth = 4200;
    constexpr int openTop = recentTop + 10 * ButtonHeight + 240;
    // Two recent columns of 4200 with a 360 gap and 240 margins give 240 + 4200 + 360 + 4200 + 240
    // = 9240. All three frames use this width, so they line up.
    constexpr int financeWidth = recentLeft + recentWidth + 360 + recentWidth + 240;
    constexpr int financeHeight = openTop + ButtonHeight + 240;
    // The Finance frame starts 120 below the "Aktuell" frame, which begins at 120 and is 1575
    // high: 120 + 1575 + 120 = 1815.
    constexpr int financeTop = 120 + actualHeight + 120;
    constexpr int actionTop = financeTop + financeHeight + 120;
    constexpr int actionHeight = 975;

    fraActual = FrameBox(
        this, QStringLiteral("fraActual"), QStringLiteral("Aktuell"), left, 120, financeWidth, actualHeight, true);
    constexpr int logoWidth = 6015;
    imgTLX5 = LogoLabel(fraActual, QStringLiteral("imgTLX5"), 20);
    // Centres the logo in the frame: (9240 - 6015) / 2 = 1612.
    PlaceTwips(imgTLX5, (financeWidth - logoWidth) / 2, 360, logoWidth, 855);
    // The filter lets eventFilter catch a double-click on the big logo.
    imgTLX5->installEventFilter(this);
    lblActual = Label(fraActual, QStringLiteral("lblActual"), QString(), 240, 360, 7215, 975);
    QFont actualFont(QStringLiteral("MS Sans Serif"), 12);
    actualFont.setBold(true);
    lblActual->setFont(actualFont);
    lblActual->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden at start. FileOpen shows this label in place of the big logo only while a database is
    // open.
    lblActual->hide();
    btnBusinessYears = CommandButton(fraActual, QStringLiteral("btnBusinessYears"), QStringLiteral("Geschäftsjahre"),
        QStringLiteral("Geschäftsjahr auswählen"), 7680, 240);
    btnDetails = CommandButton(fraActual, QStringLiteral("btnDetails"), QStringLiteral("Details"),
        QStringLiteral("Eigenschaften, Datenbanken und Unterhaltsarbeiten"), 7680, 720);
    NormalFontChildren(fraActual);

    fraFinance = FrameBox(this, QStringLiteral("fraFinance"), QStringLiteral("Buchhaltungen"), left, financeTop,
        financeWidth, financeHeight);
    // Must come after fraFinance is made, since the recent buttons are its children.
    CreateRecentButtons();
    btnOpen = CommandButton(fraFinance, QStringLiteral("btnOpen"), QStringLiteral("Öffnen"),
        QStringLiteral("Datenbank öffnen"), recentLeft, openTop);
    btnClose = CommandButton(fraFinance, QStringLiteral("btnClose"), QStringLiteral("Schliessen"),
        QStringLiteral("Datenbank schliessen"), recentLeft + ButtonWidth + 120, openTop);
    btnNew = CommandButton(fraFinance, QStringLiteral("btnNew"), QStringLiteral("Neu"),
        QStringLiteral("Neue Datenbank erstellen"), recentLeft + 2 * (ButtonWidth + 120), openTop);

    fraAction = FrameBox(
        this, QStringLiteral("fraAction"), QStringLiteral("Aktionen"), left, actionTop, financeWidth, actionHeight);
    btnHelp = CommandButton(
        fraAction, QStringLiteral("btnHelp"), QStringLiteral("Hilfe"), QStringLiteral("Hilfe + Fernwartung"), 240, 360);
    btnExtras = CommandButton(
        fraAction, QStringLiteral("btnExtras"), QStringLiteral("Extras"), QStringLiteral("Extras"), 1680, 360);
    imgTLX52 = LogoLabel(fraAction, QStringLiteral("imgTLX52"), 10);
    PlaceTwips(imgTLX52, 3480, 390, 2295, 375);
    btnExcel = CommandButton(
        fraAction, QStringLiteral("btnExcel"), QStringLiteral("Excel"), QStringLiteral("Excel starten"), 6240, 360);
    btnQuit = CommandButton(fraAction, QStringLiteral("btnQuit"), QStringLiteral("Beenden"),
        QStringLiteral("Programm schliessen"), 7680, 360);

    // The window is the frame width plus 240 on the left and 360 on the right, and reaches 720
    // below the bottom of the action frame.
    FixedSizeTwips(this, left + financeWidth + 360, actionTop + actionHeight + 720);

    connect(btnBusinessYears, &QPushButton::clicked, this, [this] { BusinessYears(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { Details(); });
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        // DataBaseOpen takes a non-const reference, so the button hands it an empty local name.
        QString name;
        DataBaseOpen(name, false);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { DataBaseClose(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { DataBaseCreate(); });
    connect(btnHelp, &QPushButton::clicked, this, [] { StartProgramRun(); });
    connect(btnExtras, &QPushButton::clicked, this, [this] { Extras(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExcelHandOver(true); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { Unload(); });
}

// --- Load and unload ---

void frmTLX5h1::Load()
{
    CheckerStartQuiet();
    if (core::goSuiteInterface)
        core::goSuiteInterface->setRecentFiles(nullptr);
    moRecentStore = std::make_unique<foundation::Opt>();
    // The store is kept until UnloadWindow, because the list is written back through it there.
    moRecentStore->Init(std::nullopt, std::nullopt, QStringLiteral("RecentFiles"), false);
    // The popup must exist before any right-click; RecentPopup returns without it.
    BuildRecentPopup();
    m_recent.LoadRecentFiles(*moRecentStore);
    RecentButtonsRefresh();
    // Starts in the "no database" state. ShowCurrentDatabase switches to the open state once a
    // Finance database is found.
    FileOpen(false);
}

void frmTLX5h1::UnloadWindow()
{
    // The list is saved before moRecentStore is reset, since SaveRecentFiles writes through it.
    moPopUp.reset();
    m_recent.SaveRecentFiles(*moRecentStore);
    moRecentStore.reset();
}

bool frmTLX5h1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgTLX5 && event->type() == QEvent::MouseButtonDblClick) {
        if (core::goSuiteInterface)
            core::goSuiteInterface->LogoDblClick();
        // The double-click is consumed even when no suite interface exists.
        return true;
    }
    // Gives -1 for any object that is not one of the first MaxCount recent buttons, so that object
    // falls through to the base filter.
    const int index = recentIndexOf(watched);
    if (index >= 0 && RecentButtonEvent(index, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// --- Display states ---

void frmTLX5h1::FileOpen(bool IsOpen)
{
    // RecentButtonsRefresh reads mbIsOpen, so buttons it shows later get the same enabled state.
    mbIsOpen = IsOpen;
    for (int i = 0; i <= m_recent.Last(); ++i)
        btnRecent[i]->setEnabled(!IsOpen);
    btnOpen->setEnabled(!IsOpen);
    btnNew->setEnabled(!IsOpen);
    btnClose->setEnabled(IsOpen);
    btnBusinessYears->setVisible(IsOpen);
    btnDetails->setVisible(IsOpen);
    // Text and tooltip are cleared only on close. On open, ShowCurrentDatabase fills them before
    // it calls FileOpen(true).
    if (!IsOpen) {
        lblActual->clear();
        lblActual->setToolTip(QString());
    }
    lblActual->setVisible(IsOpen);
    imgTLX52->setVisible(IsOpen);
    imgTLX5->setVisible(!IsOpen);
}

void frmTLX5h1::FilesRefresh()
{
    // The first call from the core triggers Load here, so the recent list and buttons are ready.
    ensureLoaded();
    ShowCurrentDatabase();
    LoadYearNeighbours();
}

void frmTLX5h1::ShowCurrentDatabase()
{
    // Pending events, the mouse pointer and the enabled state are dealt with before the early
    // return, so they happen even with no database open.
    platform::eventPump().processEvents();
    ui::MousePointerDefault();
    setEnabled(true);
    if (!financeDatabaseOpen())
        return;
    const auto& engine = core::goFinanceEngine;
    const QString name = engine->DatabaseName();
    const auto client = engine->Client();
    // Combines the database name, the business year bounds and the client name; the client name is
    // empty when the engine has no client.
    lblActual->setText(
        CurrentDatabaseText(name, engine->YearBegin(), engine->YearEnd(), client ? client->Name() : QString()));
    lblActual->setToolTip(name);
    FileOpen(true);
    ExcelHandOver(false);
}

// --- The Finance database ---

void frmTLX5h1::DataBaseOpen(QString& databaseName, bool noRecentFiles)
{
    // The strong reference keeps this window alive until the call returns, even if the core
    // releases its slot meanwhile.
    const auto self = weak_from_this().lock();
    // When DatabaseOpenBegin fails, nothing is added to the list and the display stays as it was.
    if (!DatabaseOpenBegin(databaseName, noRecentFiles))
        return;
    // Adds the name the engine now reports, not the name that was passed in.
    FileAdd(financeDatabaseName());
    FilesRefresh();
}

void frmTLX5h1::DataBaseClose()
{
    const auto self = weak_from_this().lock();
    busyBegin();
    launcherCore().FinanceDatabaseClose();
    // ShowCurrentDatabase returns early once nothing is open, so the next line must reset the
    // controls itself.
    FilesRefresh();
    FileOpen(false);
    busyEnd();
}

void frmTLX5h1::DataBaseCreate()
{
    // If FinanceDatabaseNew leaves no database open, for example after a cancel, nothing else
    // happens.
    launcherCore().FinanceDatabaseNew();
    if (!financeDatabaseOpen())
        return;
    // The name is copied before closing. Reopening it through DataBaseOpen adds it to the recent
    // list and refreshes the display.
    QString name = core::goFinanceEngine->DatabaseName();
    DataBaseClose();
    DataBaseOpen(name, false);
}

// --- Business years ---

void frmTLX5h1::DatabaseOpenYear()
{
    BusinessYears();
}

void frmTLX5h1::BusinessYears()
{
    ensureLoaded();
    QString file;
    {
        // The inner scope destroys the chooser before DataBaseOpen runs. An empty selection opens
        // nothing.
        frmTLX5hYears chooser(this);
        chooser.Choose();
        file = chooser.SelectedFile();
    }
    if (!file.isEmpty())
        DataBaseOpen(file, true);
}

// --- Dialogs ---

void frmTLX5h1::Extras()
{
    frmTLX5hExtras extras(this);
    extras.ShowIt();
}

void frmTLX5h1::Details()
{
    // The dialog deletes itself when it is closed; the launcher keeps no reference to it.
    auto* details = new frmTLX5hDetails(this);
    details->ShowIt();
}

} // namespace launcher
