/*
 * Builds and drives the older launcher window, with three parts. The "Aktuell" frame shows the
 * client, the year and the database of each module. Below it, a three-tab strip has one frame per
 * tab: tab 1 holds rows 0 to 20 of recent files with open, close and new buttons, tab 2 holds the
 * year rows with paging, and tab 3 holds versions and extras. Init binds the suite's recent-files
 * object, and FilesRefresh then rebuilds the labels, years, recent rows and year neighbours.
 * Opening, closing and creating a database go through the launcher core and end in FilesRefresh.
 */
#include "launcher/frmTLX5h.h"

#include "core/Globals.h"
#include "foundation/TextFunctions.h"
#include "foundation/Wait.h"
#include "launcher/DatabaseDescription.h"
#include "launcher/ExtrasCommands.h"
#include "launcher/FormBuilder.h"
#include "launcher/LauncherCore.h"
#include "launcher/LauncherGlobals.h"
#include "launcher/VersionText.h"
#include "launcher/modRemote.h"
#include "platform/EventPump.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/RecentFiles.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MousePointer.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace launcher {

namespace {

// Caption of a module button that has no database.
const QString NoDatabase = QStringLiteral("(keine)");

// Layout of the window (twips): frame "Aktuell", the tab strip with the frames of its tabs, the
// bottom frame.
constexpr int OuterLeft = 120;
constexpr int OuterWidth = 9240;
constexpr int MandantHeight = 1755;
constexpr int ModuleLeft = 1320;
constexpr int ModuleTop = 600;
constexpr int ModuleWidth = 7800;
constexpr int BottomHeight = 975;

QString moduleCaption(const QString& databaseName)
{
    // An open database name is shortened to 85 characters, keeping its last 10.
    return databaseName.isEmpty() ? NoDatabase : foundation::StrShorten(databaseName, 85, 10);
}

} // namespace

frmTLX5h::frmTLX5h()
{
    FormSetUp(this, QStringLiteral("frmTLX5h"), QStringLiteral("Tarvelo Suite V5"));

    fraMandant = FrameBox(
        this, QStringLiteral("fraMandant"), QStringLiteral("Aktuell"), OuterLeft, 120, OuterWidth, MandantHeight);
    Label(fraMandant, QStringLiteral("lblMandant1"), QStringLiteral("Mandant"), 120, 300, 1080, 255);
    lblMandant = Label(fraMandant, QStringLiteral("lblMandant"), QString(), ModuleLeft, 300, 4200, 255);
    QFont mandantFont = lblMandant->font();
    mandantFont.setBold(true);
    mandantFont.setUnderline(true);
    lblMandant->setFont(mandantFont);
    lblYear = Label(fraMandant, QStringLiteral("lblYear"), QString(), 5520, 300, 3600, 255);
    lblYear->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each entry fills the button member its pointer names, so the loop below can create all five
    // buttons.
    const struct {
        const char* name;
        const char* caption;
        QPushButton** button;
    } modules[] = {
        {"Finance", "Finance", &btnFinance},
        {"Reporting", "Reporting", &btnReporting},
        {"Remitex", "Remitex", &btnRemitex},
        {"Vavurazediz", "Vavurazediz", &btnVavurazediz},
        {"Salary", "Salary", &btnSalary},
    };
    // Finance, Reporting and Remitex one below the other; Vavurazediz and Salary below them, hidden.
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromLatin1(modules[i].name);
        const int top = ModuleTop + i * ButtonHeight;
        QLabel* label = Label(fraMandant, QStringLiteral("lbl") + name + QStringLiteral("1"),
            QString::fromLatin1(modules[i].caption), 120, top + 90, 1080, 255);
        *modules[i].button = CommandButton(fraMandant, QStringLiteral("btn") + name, NoDatabase, QString(), ModuleLeft,
            top, ModuleWidth, ButtonHeight);
        // Entries 3 and 4, Vavurazediz and Salary, get a label and a button that are hidden at
        // once.
        if (i >= 3) {
            label->hide();
            (*modules[i].button)->hide();
        }
    }

    tabMain = new QTabBar(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->addTab(QStringLiteral("&Finanzbuchhaltung"));
    tabMain->setTabToolTip(0, QStringLiteral("Finanzbuchhaltung öffnen, erstellen, schliessen"));
    tabMain->addTab(QStringLiteral("&Geschäftsjahre"));
    tabMain->setTabToolTip(1, QStringLiteral("Geschäftsjahr auswählen"));
    tabMain->addTab(QStringLiteral("&Extras"));
    tabMain->setTabToolTip(2, QStringLiteral("Extras, Optionen"));
    // The frames are indexed 1 to 3 so that frame i belongs to tab i - 1, as tabMainClick expects.
    for (int i = 1; i <= 3; ++i) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fraMain%1").arg(i));
        fraMain[i] = frame;
    }

    btnOpen = CommandButton(
        fraMain[1], QStringLiteral("btnOpen"), QStringLiteral("Öffnen"), QStringLiteral("Datenbank öffnen"), 0, 0);
    btnClose = CommandButton(fraMain[1], QStringLiteral("btnClose"), QStringLiteral("Schliessen"),
        QStringLiteral("Datenbank schliessen"), 0, 0);
    btnClose->setEnabled(false);
    btnNew = CommandButton(
        fraMain[1], QStringLiteral("btnNew"), QStringLiteral("Neu"), QStringLiteral("Neue Datenbank erstellen"), 0, 0);
    btnReportingEdit = CommandButton(fraMain[1], QStringLiteral("btnReportingEdit"), QStringLiteral("Reporting"),
        QStringLiteral("Gebühren erfassen ohne Excel"), 0, 0);
    btnLeft = CommandButton(
        fraMain[2], QStringLiteral("btnLeft"), QStringLiteral("<"), QStringLiteral("Spätere Geschäftsjahre"), 0, 0);
    btnRight = CommandButton(
        fraMain[2], QStringLiteral("btnRight"), QStringLiteral(">"), QStringLiteral("Frühere Geschäftsjahre"), 0, 0);
    // Rows 0 to 20 are recent-file rows in the first tab's frame; rows from 21 to RowCount are
    // year rows in the second tab's frame. All row buttons start hidden.
    for (int i = 0; i <= RowCount; ++i) {
        QWidget* parent = i <= 20 ? fraMain[1] : fraMain[2];
        const auto make = [&](const char* name, const QString& caption) {
            QPushButton* button
                = CommandButton(parent, QString::fromLatin1(name) + QString::number(i), caption, QString(), 0, 0);
            button->hide();
            return button;
        };
        btnFix[i] = make("btnFix", QStringLiteral("●"));
        btnHide[i] = make("btnHide", QStringLiteral("○"));
        btnPath[i] = make("btnPath", QString());
        btnUp[i] = make("btnUp", QStringLiteral("▲"));
        btnDown[i] = make("btnDown", QStringLiteral("▼"));
        btnDel[i] = make("btnDel", QStringLiteral("✕"));
        // Each handler captures its row number by value, so every button acts on its own row.
        connect(btnFix[i], &QPushButton::clicked, this, [this, i] { rowFixClick(i); });
        connect(btnHide[i], &QPushButton::clicked, this, [this, i] { rowHideClick(i); });
        connect(btnPath[i], &QPushButton::clicked, this, [this, i] { rowPathClick(i); });
        // Up, down and delete on a row are passed to recentChange as an action on the suite's
        // RecentFiles object with the row number.
        connect(btnUp[i], &QPushButton::clicked, this,
            [this, i] { recentChange([i](suite::RecentFiles& recent) { recent.MoveUp(i, 0); }); });
        connect(btnDown[i], &QPushButton::clicked, this,
            [this, i] { recentChange([i](suite::RecentFiles& recent) { recent.MoveDown(i, 0); }); });
        connect(btnDel[i], &QPushButton::clicked, this,
            [this, i] { recentChange([i](suite::RecentFiles& recent) { recent.Delete(i); }); });
    }

    QGroupBox* fraVersions
        = FrameBox(fraMain[3], QStringLiteral("fraVersions"), QStringLiteral("Versionen"), 120, 120, 4215, 3135);
    txtVersions = VersionsBox(fraVersions, this);
    PlaceTwips(txtVersions, 240, 360, 3735, 2175);
    btnUpdater = CommandButton(
        fraVersions, QStringLiteral("btnUpdater"), QStringLiteral("Nach Updates suchen"), QString(), 240, 2640, 2415);
    btnRemote
        = CommandButton(fraMain[3], QStringLiteral("btnRemote"), QStringLiteral("Fernwartung"), QString(), 4560, 240);
    QGroupBox* fraCalculator
        = FrameBox(fraMain[3], QStringLiteral("fraCalculator"), QStringLiteral("Notariat"), 4560, 720, 2775, 855);
    btnCalculator = CommandButton(fraCalculator, QStringLiteral("btnCalculator"), QStringLiteral("Tarifrechner"),
        QStringLiteral("Tarifrechner Notariatsgebühren"), 240, 360);
    btnOptions = CommandButton(fraMain[3], QStringLiteral("btnOptions"), QStringLiteral("Optionen"),
        QStringLiteral("Optionen einstellen"), 4560, 1800);

    imgTLX5 = LogoLabel(this, QStringLiteral("imgTLX5"), 11);
    // Double-clicks on the logo reach eventFilter through this filter.
    imgTLX5->installEventFilter(this);
    imgTLX5->hide();
    btnHelp = CommandButton(this, QStringLiteral("btnHelp"), QStringLiteral("Hilfe-System + Fernwartung"),
        QStringLiteral("Online-Hilfe starten (Browser, Internet)"), 0, 0);
    btnExcel = CommandButton(
        this, QStringLiteral("btnExcel"), QStringLiteral("Excel"), QStringLiteral("Excel starten"), 0, 0);
    btnExit = CommandButton(
        this, QStringLiteral("btnExit"), QStringLiteral("Beenden"), QStringLiteral("Programm beenden"), 0, 0);

    connect(tabMain, &QTabBar::currentChanged, this, [this] { tabMainClick(); });
    // DataBaseOpen takes the name by non-const reference, so an empty name is passed in a local.
    connect(btnOpen, &QPushButton::clicked, this, [this] {
        QString name;
        DataBaseOpen(name, false);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { DataBaseClose(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { DataBaseCreate(); });
    connect(btnReportingEdit, &QPushButton::clicked, this, [this] { btnReportingEditClick(); });
    // Later years page back by one page size, earlier years forward by one, through yearPage.
    connect(btnLeft, &QPushButton::clicked, this, [this] { yearPage(-YearPageSize); });
    connect(btnRight, &QPushButton::clicked, this, [this] { yearPage(YearPageSize); });
    connect(btnFinance, &QPushButton::clicked, this, [this] { btnFinanceClick(); });
    connect(btnReporting, &QPushButton::clicked, this, [this] { btnReportingClick(); });
    connect(btnRemitex, &QPushButton::clicked, this, [this] { btnRemitexClick(); });
    connect(btnVavurazediz, &QPushButton::clicked, this, [this] { btnVavurazedizClick(); });
    connect(btnSalary, &QPushButton::clicked, this, [this] { btnSalaryClick(); });
    connect(btnUpdater, &QPushButton::clicked, this, [] { UpdaterRun(); });
    connect(btnHelp, &QPushButton::clicked, this, [] { StartProgramRun(); });
    connect(btnRemote, &QPushButton::clicked, this, [] { RemoteSupportOpen(); });
    connect(btnOptions, &QPushButton::clicked, this, [this] { OptionsRun(this); });
    connect(btnCalculator, &QPushButton::clicked, this, [] { CalculatorRun(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExcelHandOver(true); });
    connect(btnExit, &QPushButton::clicked, this, [this] { Unload(); });

    // Runs last, because it places the widgets created above and calls tabMainClick.
    Layout();
}

frmTLX5h::~frmTLX5h() = default;

void frmTLX5h::Layout()
{
    // The rows of both lists and the buttons below them set the height of the tabs' frames.
    for (int i = 1; i <= 20; ++i)
        RowLayout(i, i <= 10 ? 120 : 4560, 120 + ((i - 1) % 10) * ButtonHeight, false);
    // Below the ten rows, one more row height and a 120 gap are left before the four buttons.
    const int openTop = 120 + 9 * ButtonHeight + ButtonHeight + 120;
    QPushButton* const below[] = {btnOpen, btnClose, btnNew, btnReportingEdit};
    for (int k = 0; k < 4; ++k)
        PlaceTwips(below[k], 120 + k * (ButtonWidth + 120), openTop, ButtonWidth, ButtonHeight);
    // The recent-file tab's height sets the height of all three tab frames.
    const int frameHeight = openTop + ButtonHeight;
    RecentClear();

    RowLayout(0, 120, 120, false);
    for (int i = 21; i <= RowCount; ++i)
        RowLayout(i, i <= 30 ? 120 : 4560, 120 + ((i - 21) % 10) * ButtonHeight, true);
    const int pagingTop = 120 + 9 * ButtonHeight + ButtonHeight + 120;
    // The right edge of the year rows' right column; btnRight is aligned to it, and btnLeft sits
    // one button and a 120 gap further left.
    const int pathRight = 4560 + ButtonHeight + 2775 + 3 * ButtonHeight;
    PlaceTwips(btnRight, pathRight - ButtonHeight, pagingTop, ButtonHeight, ButtonHeight);
    PlaceTwips(btnLeft, pathRight - 2 * ButtonHeight - 120, pagingTop, ButtonHeight, ButtonHeight);
    // The year page offset starts at 0 before the year rows are cleared.
    miYearOffset = 0;
    YearsClear();

    // The tab strip is 360 high below the "Aktuell" frame, and each tab's frame is inset by 120
    // under the strip.
    const int tabTop = 120 + MandantHeight + 120;
    const int tabHeight = frameHeight + 480;
    PlaceTwips(tabMain, OuterLeft, tabTop, OuterWidth, 360);
    for (int i = 1; i <= 3; ++i)
        PlaceTwips(fraMain[i], OuterLeft + 120, tabTop + 360, OuterWidth - 240, tabHeight - 480);
    // Shows only the frame of the current tab, so one frame is visible from the start.
    tabMainClick();

    const int bottomTop = tabTop + tabHeight + 120;
    // The bottom frame is created here, and the logo and the three bottom buttons, created in the
    // constructor, are reparented into it and placed.
    QGroupBox* fraBottom = FrameBox(
        this, QStringLiteral("fraBottom"), QStringLiteral("Aktion"), OuterLeft, bottomTop, OuterWidth, BottomHeight);
    imgTLX5->setParent(fraBottom);
    PlaceTwips(imgTLX5, 240, 330, 2295, 405);
    btnHelp->setParent(fraBottom);
    PlaceTwips(btnHelp, 2760, 360, 2415, ButtonHeight);
    btnExcel->setParent(fraBottom);
    PlaceTwips(btnExcel, 6240, 360, ButtonWidth, ButtonHeight);
    btnExit->setParent(fraBottom);
    PlaceTwips(btnExit, 7680, 360, ButtonWidth, ButtonHeight);
    FixedSizeTwips(this, OuterLeft + OuterWidth + 360, bottomTop + BottomHeight + 120 + 660);
}

void frmTLX5h::tabMainClick()
{
    // The tab index is 0-based and the frames are 1-based; with no current tab the index is -1, so
    // selected is 0 and every frame is hidden.
    const int selected = tabMain->currentIndex() + 1;
    // The versions are read again each time the extras tab is shown, so a component started since
    // then is listed.
    if (selected == 3)
        VersionsRefresh();
    for (int i = 1; i <= 3; ++i)
        fraMain[i]->setVisible(i == selected);
}

// --- Load, Init, Tini, unload ---

void frmTLX5h::Load()
{
    CheckerStartQuiet();
}

void frmTLX5h::Init()
{
    ensureLoaded();
    // Stays null when the suite interface is not there.
    moRecentFiles = core::goSuiteInterface ? core::goSuiteInterface->RecentFiles() : nullptr;
    imgTLX5->show();
    setWindowTitle(QStringLiteral("Tarvelo Suite"));
    FilesRefresh();
}

void frmTLX5h::Tini()
{
    // Releases the recent-files object bound in Init; unloading the window goes through here.
    moRecentFiles.reset();
}

void frmTLX5h::UnloadWindow()
{
    Tini();
}

void frmTLX5h::changeEvent(QEvent* event)
{
    // Each time the window becomes active, the focus goes to the exit button.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        btnExit->setFocus();
    QWidget::changeEvent(event);
}

bool frmTLX5h::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the logo is passed to the suite interface when it exists, and it is
        // consumed either way.
        if (watched == imgTLX5) {
            if (core::goSuiteInterface)
                core::goSuiteInterface->LogoDblClick();
            return true;
        }
        // A double-click in the versions box arrives on its viewport and shows the library date
        // instead of reaching the text box.
        if (watched == txtVersions->viewport()) {
            LibraryDateShow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Refreshing ---

void frmTLX5h::FilesRefresh()
{
    ensureLoaded();
    // The current frame is refreshed first; the year rows, the recent rows and the year neighbours
    // follow.
    CurrentRefresh();
    YearsRefresh();
    RecentRefresh();
    LoadYearNeighbours();
}

void frmTLX5h::CurrentRefresh()
{
    // Everything is cleared first, so with no database open the labels stay empty and every module
    // button reads "(keine)".
    lblMandant->clear();
    lblYear->clear();
    for (QPushButton* button : {btnFinance, btnReporting, btnRemitex, btnVavurazediz, btnSalary})
        button->setText(NoDatabase);
    // A database counts as open when financeDatabaseName is not empty.
    const bool isOpen = !financeDatabaseName().isEmpty();
    if (isOpen) {
        const auto& engine = core::goFinanceEngine;
        // Without a client object, the client label stays empty.
        const auto client = engine->Client();
        lblMandant->setText(client ? client->Name().trimmed() : QString());
        lblYear->setText(OlderYearText(engine->YearBegin(), engine->YearEnd(), engine->YearState()));
        btnFinance->setText(moduleCaption(engine->DatabaseName()));
        // The Reporting and Remitex captions change only when their module object exists;
        // otherwise they keep "(keine)".
        if (core::goReportingModule)
            btnReporting->setText(moduleCaption(core::goReportingModule->DatabaseName()));
        if (core::goRemitexModule)
            btnRemitex->setText(moduleCaption(core::goRemitexModule->DatabaseName()));
        ExcelHandOver(false);
    }
    ControlsRefresh(isOpen);
}

void frmTLX5h::ControlsRefresh(bool IsOpen)
{
    btnOpen->setEnabled(!IsOpen);
    btnNew->setEnabled(!IsOpen);
    // The recent-file rows can be clicked only while no database is open; the year rows from 21 on
    // stay enabled either way.
    for (int i = 0; i <= 20; ++i)
        btnPath[i]->setEnabled(!IsOpen);
    btnClose->setEnabled(IsOpen);
    for (int i = 21; i <= RowCount; ++i)
        btnPath[i]->setEnabled(true);
    // Reporting editing needs the Reporting module and a database name from it.
    btnReportingEdit->setEnabled(core::goReportingModule && !core::goReportingModule->DatabaseName().isEmpty());
}

void frmTLX5h::VersionsRefresh()
{
    txtVersions->setPlainText(AddinVersionsText());
}

// --- The Finance database ---

void frmTLX5h::DataBaseOpen(QString& databaseName, bool noRecentFiles)
{
    // When the window is owned by a shared_ptr, this holds it for the rest of the call, so it is
    // not destroyed while the steps below run.
    const auto self = weak_from_this().lock();
    // Returns at once when DatabaseOpenBegin reports false, with nothing refreshed.
    if (!DatabaseOpenBegin(databaseName, noRecentFiles))
        return;
    LoadYearNeighbours();
    FilesRefresh();
    busyEnd();
    // Excel is handed over only when a Finance database is open after the refresh.
    if (financeDatabaseOpen())
        ExcelHandOver(false);
}

void frmTLX5h::DataBaseClose()
{
    const auto self = weak_from_this().lock();
    // busyBegin and busyEnd bracket the close and the refresh that follows it.
    busyBegin();
    launcherCore().FinanceDatabaseClose();
    FilesRefresh();
    busyEnd();
}

void frmTLX5h::DataBaseCreate()
{
    // Unlike opening and closing, creating a database is not bracketed by busyBegin and busyEnd
    // here.
    launcherCore().FinanceDatabaseNew();
    FilesRefresh();
    if (financeDatabaseOpen())
        ExcelHandOver(false);
}

void frmTLX5h::DatabaseOpenYear()
{
    ensureLoaded();
    // Index 1 is the business-years tab; selecting it emits currentChanged, which shows its frame,
    // unless that tab is already the current one.
    tabMain->setCurrentIndex(1);
}

} // namespace launcher
