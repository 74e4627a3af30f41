#pragma once
// Application: the spreadsheet as the system's code sees it: the open workbooks, the active workbook,
// sheet, cell and selection, the application state (screen updating, alerts, calculation,
// interaction, cursor, visibility, window state, status bar) and the application events.
// One Application per host, made with create() and held by std::shared_ptr.
//
// The file layer plugs in through two hooks: the template loader builds the sheets of a template
// file for Sheets::Add, the workbook writer writes a workbook for Workbook::SaveAs; the host's
// printing through a third, the sheet printer of Worksheet::PrintOut.
//
// Tests can make state changes arrive late (setStateLag): the code that sets a state then has to
// poll until the application reports it, as it has to with the real host.

#include "value/Variant.h"
#include "xl/Events.h"
#include "xl/Range.h"
#include "xl/XlConstants.h"

#include <QString>
#include <functional>
#include <memory>

namespace xl {

class ChartObject;
class Workbook;
class Workbooks;
class Worksheet;

// Builds the sheets of a template file for `into` (with Worksheet::create) and fills them through
// their members; raises value::Error when the file cannot be read.
using TemplateLoader = std::function<std::vector<std::shared_ptr<Worksheet>>(
    const std::shared_ptr<Workbook>& into, const QString& path)>;
// Writes a workbook to a file ("/" separators); raises value::Error on failure.
struct SaveRequest {
    QString fileName;
    value::Variant fileFormat;
    value::Variant password;
    value::Variant writeResPassword;
    value::Variant readOnlyRecommended;
    value::Variant createBackup;
};
using WorkbookWriter = std::function<void(const Workbook& workbook, const SaveRequest& request)>;
// Reads a workbook file ("/" separators) into a new workbook; raises value::Error when it cannot.
using WorkbookReader = std::function<void(const std::shared_ptr<Workbook>& into, const QString& path)>;
// Prints a worksheet with its page setup (the host's printer, print dialog or PDF files); `preview`
// asks for a print preview first. Raises value::Error when the print did not happen, xl::PrintCanceled
// when the user stopped it.
using SheetPrinter = std::function<void(Worksheet& sheet, bool preview)>;

class Application : public std::enable_shared_from_this<Application>, public value::Object {
public:
    static std::shared_ptr<Application> create();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- Workbooks and the active objects ---
    xl::Workbooks& Workbooks() const { return *m_workbooks; }
    // nullptr when no workbook is open.
    std::shared_ptr<Workbook> ActiveWorkbook() const;
    std::shared_ptr<Worksheet> ActiveSheet() const;
    // Error 91 when no workbook is open.
    xl::Range ActiveCell() const;
    xl::Range Selection() const;
    // A range of the active sheet by address or name; Error 1004 when there is no active sheet or
    // the text is neither.
    xl::Range Range(const QString& address) const;
    // The chart selected last (ChartObject::Select), while no range was selected since; nullptr else.
    std::shared_ptr<ChartObject> ActiveChart() const;

    // --- State ---
    // The status bar's text, or False while it shows its own.
    value::Variant StatusBar() const;
    void setStatusBar(const value::Variant& text); // False restores its own; other values as text
    bool DisplayStatusBar() const { return m_displayStatusBar; }
    void setDisplayStatusBar(bool display) { m_displayStatusBar = display; }
    int Cursor() const { return read(m_cursor); }
    void setCursor(int cursor) { write(m_cursor, cursor); } // xlDefault, xlWait, ...
    bool Visible() const { return read(m_visible); }
    void setVisible(bool visible) { write(m_visible, visible); }
    bool ScreenUpdating() const { return read(m_screenUpdating); }
    void setScreenUpdating(bool on) { write(m_screenUpdating, on); }
    bool DisplayAlerts() const { return read(m_displayAlerts); }
    void setDisplayAlerts(bool on) { write(m_displayAlerts, on); }
    bool Interactive() const { return read(m_interactive); }
    void setInteractive(bool on) { write(m_interactive, on); }
    // xlCalculationAutomatic, xlCalculationManual or xlCalculationSemiautomatic (Error 1004 else).
    // Switching to automatic recalculates.
    int Calculation() const { return read(m_calculation); }
    void setCalculation(int calculation);
    // xlNormal, xlMinimized or xlMaximized (Error 1004 else).
    int WindowState() const { return read(m_windowState); }
    void setWindowState(int state);
    // Recomputes every formula of every open workbook.
    void CalculateFullRebuild();

    QString Version() const { return m_version; }
    QString Name() const { return m_name; }
    // The host window's identity and place (points), set by the host.
    qint64 hwnd() const { return m_hwnd; }
    double Left() const { return m_geometry[0]; }
    double Top() const { return m_geometry[1]; }
    double Width() const { return m_geometry[2]; }
    double Height() const { return m_geometry[3]; }
    void setHostWindow(qint64 hwnd, double left, double top, double width, double height);

    // --- Events ---
    struct Events {
        Event<const std::shared_ptr<Workbook>&> NewWorkbook;
        Event<const std::shared_ptr<Workbook>&, bool&> WorkbookBeforeClose;
    };
    Events& events() { return m_events; }

    // --- Hooks and test controls ---
    void setTemplateLoader(TemplateLoader loader) { m_templateLoader = std::move(loader); }
    const TemplateLoader& templateLoader() const { return m_templateLoader; }
    void setWorkbookWriter(WorkbookWriter writer) { m_writer = std::move(writer); }
    const WorkbookWriter& workbookWriter() const { return m_writer; }
    void setWorkbookReader(WorkbookReader reader) { m_reader = std::move(reader); }
    const WorkbookReader& workbookReader() const { return m_reader; }
    // Without a printer a print is only recorded (Worksheet::printCount).
    void setSheetPrinter(SheetPrinter printer) { m_printer = std::move(printer); }
    const SheetPrinter& sheetPrinter() const { return m_printer; }
    // A new state (Cursor, Visible, ScreenUpdating, DisplayAlerts, Interactive, Calculation,
    // WindowState) is reported only after this many reads of it; -1: never. 0 (the default): at once.
    void setStateLag(int reads) { m_lag = reads; }

    // --- For workbooks and sheets ---
    void setActiveWorkbook(const std::shared_ptr<Workbook>& workbook);
    void setActiveChart(const std::shared_ptr<ChartObject>& chart) { m_activeChart = chart; }
    void workbookClosed(const Workbook* workbook);
    bool automaticCalculation() const { return m_calculation.value != xlCalculationManual; }

private:
    Application();

    // A state as set and as reported: the reported value follows the set one after `lag` reads.
    template <typename T> struct PolledState {
        T value;
        mutable T reported;
        mutable int readsLeft = 0;
    };
    template <typename T> T read(const PolledState<T>& state) const
    {
        if (state.reported != state.value && state.readsLeft >= 0) {
            if (state.readsLeft == 0)
                state.reported = state.value;
            else
                --state.readsLeft;
        }
        return state.reported;
    }
    template <typename T> void write(PolledState<T>& state, T v)
    {
        // Setting the value that is on its way again does not restart its delay, so code that sets
        // and polls in a loop sees it arrive.
        const bool onItsWay = state.value == v && state.reported != v && state.readsLeft >= 0;
        state.value = v;
        if (!onItsWay || m_lag <= 0)
            state.readsLeft = m_lag;
        if (m_lag == 0)
            state.reported = v;
    }

    std::unique_ptr<xl::Workbooks> m_workbooks;
    std::weak_ptr<Workbook> m_activeWorkbook;
    std::weak_ptr<ChartObject> m_activeChart;
    QString m_statusBar;
    bool m_statusBarOwn = true;
    bool m_displayStatusBar = true;
    PolledState<int> m_cursor {xlDefault, xlDefault};
    PolledState<bool> m_visible {true, true};
    PolledState<bool> m_screenUpdating {true, true};
    PolledState<bool> m_displayAlerts {true, true};
    PolledState<bool> m_interactive {true, true};
    PolledState<int> m_calculation {xlCalculationAutomatic, xlCalculationAutomatic};
    PolledState<int> m_windowState {xlNormal, xlNormal};
    int m_lag = 0;
    QString m_version = QStringLiteral("16.0");
    QString m_name = QStringLiteral("Tabellenkalkulation");
    qint64 m_hwnd = 0;
    double m_geometry[4] = {0, 0, 1024, 768};
    Events m_events;
    TemplateLoader m_templateLoader;
    WorkbookWriter m_writer;
    WorkbookReader m_reader;
    SheetPrinter m_printer;
};

}  // namespace xl
