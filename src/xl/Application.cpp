/*
 * Models the spreadsheet application: its collection of open workbooks, and the active workbook
 * and chart held as weak pointers. The active sheet, cell, selection and range lookups all go
 * through ActiveWorkbook and raise an error when there is none. State setters pass through write,
 * so the test lag applies to them. Calculation changes are pushed down to each workbook, and
 * workbookClosed chooses the next active workbook.
 */
#include "xl/Application.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/ChartObject.h"
#include "xl/Names.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

std::shared_ptr<Application> Application::create()
{
    // The constructor is private, so create calls new itself instead of std::make_shared.
    return std::shared_ptr<Application>(new Application());
}

Application::Application()
    : m_workbooks(std::make_unique<xl::Workbooks>(*this))
{
}

Application::~Application()
{
    // The list is copied before closing, so the loop does not walk the collection that a closing
    // workbook may shrink.
    const auto workbooks = m_workbooks->items();
    for (const auto& workbook : workbooks)
        workbook->close();
}

std::shared_ptr<Workbook> Application::ActiveWorkbook() const
{
    auto workbook = m_activeWorkbook.lock();
    // A workbook that is still referenced but closed counts as no active workbook.
    return workbook && workbook->isOpen() ? workbook : nullptr;
}

std::shared_ptr<Worksheet> Application::ActiveSheet() const
{
    const auto workbook = ActiveWorkbook();
    return workbook ? workbook->ActiveSheet() : nullptr;
}

xl::Range Application::ActiveCell() const
{
    const auto sheet = ActiveSheet();
    if (!sheet)
        throw Error(err::ObjectVariableNotSet);
    return sheet->Cells(sheet->activeRow(), sheet->activeColumn());
}

xl::Range Application::Selection() const
{
    const auto sheet = ActiveSheet();
    if (!sheet)
        throw Error(err::ObjectVariableNotSet);
    return xl::Range(sheet, sheet->selection());
}

xl::Range Application::Range(const QString& address) const
{
    const auto sheet = ActiveSheet();
    if (!sheet)
        throw Error(err::ApplicationDefined);
    // An address is tried first, then a name of the active workbook. That workbook exists because
    // a sheet was found.
    if (parseAddress(address))
        return sheet->Range(address);
    if (const auto name = ActiveWorkbook()->Names().find(address.trimmed()))
        return name->RefersToRange();
    throw Error(err::ApplicationDefined);
}

std::shared_ptr<ChartObject> Application::ActiveChart() const
{
    auto chart = m_activeChart.lock();
    if (!chart)
        return nullptr;
    const auto sheet = chart->sheet();
    // A chart whose sheet is gone or not the active sheet is not active.
    return sheet && sheet->isAlive() && sheet == ActiveSheet() ? chart : nullptr;
}

Variant Application::StatusBar() const
{
    return m_statusBarOwn ? Variant(false) : Variant(m_statusBar);
}

void Application::setStatusBar(const Variant& text)
{
    // Only the Boolean False hands the bar back to its own text; True and every other value are
    // shown as text.
    if (text.kind() == Variant::Kind::Boolean && !text.boolValue()) {
        m_statusBarOwn = true;
        m_statusBar.clear();
        return;
    }
    m_statusBarOwn = false;
    m_statusBar = value::CStr(text);
}

void Application::setCalculation(int calculation)
{
    if (calculation != xlCalculationAutomatic && calculation != xlCalculationManual
        && calculation != xlCalculationSemiautomatic)
        throw Error(err::ApplicationDefined);
    // automaticCalculation reads the set value, not the lagged one. Semiautomatic counts as
    // automatic, so Manual to Semiautomatic recalculates while Automatic to Semiautomatic does
    // not.
    const bool wasAutomatic = automaticCalculation();
    write(m_calculation, calculation);
    const bool automatic = automaticCalculation();
    for (const auto& workbook : *m_workbooks) {
        workbook->setAutomaticCalculation(automatic);
        if (automatic && !wasAutomatic)
            workbook->invalidateResults();
    }
}

void Application::setWindowState(int state)
{
    if (state != xlNormal && state != xlMinimized && state != xlMaximized)
        throw Error(err::ApplicationDefined);
    write(m_windowState, state);
}

void Application::CalculateFullRebuild()
{
    for (const auto& workbook : *m_workbooks)
        workbook->invalidateResults();
}

void Application::setHostWindow(qint64 hwnd, double left, double top, double width, double height)
{
    m_hwnd = hwnd;
    m_geometry[0] = left;
    m_geometry[1] = top;
    m_geometry[2] = width;
    m_geometry[3] = height;
}

void Application::setActiveWorkbook(const std::shared_ptr<Workbook>& workbook)
{
    m_activeWorkbook = workbook;
    m_activeChart.reset();
}

void Application::workbookClosed(const Workbook* workbook)
{
    m_workbooks->remove(workbook);
    // When the closed workbook was active, or no active workbook is left, the last remaining
    // workbook becomes active, if there is one.
    if (m_activeWorkbook.lock().get() == workbook || !ActiveWorkbook()) {
        m_activeWorkbook.reset();
        if (m_workbooks->Count() > 0)
            m_activeWorkbook = m_workbooks->items().back();
    }
    m_activeChart.reset();
}

}  // namespace xl
