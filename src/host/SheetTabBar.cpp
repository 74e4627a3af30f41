/*
 * Keeps a bottom tab bar in step with a workbook's sheets. refresh() reuses, renames and trims
 * tabs to match the model's order and selects the active sheet; it sets m_following so that the
 * currentChanged it causes is not taken as a user choice. A user's tab choice reaches
 * onCurrentChanged, which activates that sheet in the model and emits sheetActivated. Sheets are
 * held as weak pointers, so a tab whose sheet is gone does nothing.
 */
#include "host/SheetTabBar.h"

#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QShortcut>
#include <QSignalBlocker>

namespace host {

SheetTabBar::SheetTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setUsesScrollButtons(true);
    setDocumentMode(true);
    connect(this, &QTabBar::currentChanged, this, &SheetTabBar::onCurrentChanged);
    // Ctrl+PageDown steps forward (+1) and Ctrl+PageUp steps back (-1); the window context makes
    // them fire wherever the focus is inside the window.
    for (const std::pair<Qt::Key, int>& keyStep : {std::pair {Qt::Key_PageDown, 1}, std::pair {Qt::Key_PageUp, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | keyStep.first), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int direction = keyStep.second;
        connect(shortcut, &QShortcut::activated, this, [this, direction] { step(direction); });
    }
}

void SheetTabBar::step(int direction)
{
    // Skips hidden or disabled tabs; at either end the loop runs out and the current tab stays.
    // From tab 0 with direction -1 the loop starts at -1 and does nothing.
    for (int i = currentIndex() + direction; i >= 0 && i < count(); i += direction)
        if (isTabVisible(i) && isTabEnabled(i)) {
            setCurrentIndex(i);
            return;
        }
}

void SheetTabBar::setWorkbook(std::shared_ptr<xl::Workbook> workbook)
{
    m_workbook = workbook;
    refresh();
}

std::shared_ptr<xl::Worksheet> SheetTabBar::sheetAt(int index) const
{
    return index >= 0 && index < int(m_sheets.size()) ? m_sheets[std::size_t(index)].lock() : nullptr;
}

void SheetTabBar::refresh()
{
    const std::shared_ptr<xl::Workbook> workbook = m_workbook.lock();
    const bool open = workbook && workbook->isOpen();
    static const std::vector<std::shared_ptr<xl::Worksheet>> none;
    const auto& sheets = open ? workbook->Sheets().items() : none;
    m_following = true;
    // Tabs are reused in place; only the surplus is removed.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const QString name = sheets[i]->Name();
        if (int(i) >= count())
            addTab(name);
        else if (tabText(int(i)) != name)
            setTabText(int(i), name);
    }
    while (count() > int(sheets.size()))
        removeTab(count() - 1);
    m_sheets.assign(sheets.begin(), sheets.end());
    if (open) {
        const std::shared_ptr<xl::Worksheet> active = workbook->ActiveSheet();
        for (std::size_t i = 0; i < sheets.size(); ++i)
            if (sheets[i] == active && currentIndex() != int(i))
                setCurrentIndex(int(i));
    }
    m_following = false;
}

void SheetTabBar::onCurrentChanged(int index)
{
    if (m_following)
        return;
    const std::shared_ptr<xl::Worksheet> sheet = sheetAt(index);
    if (!sheet || !sheet->isAlive())
        return;
    try {
        sheet->Activate();
    } catch (const value::Error& error) {
        ui::MsgBox(error.description(), ui::style::Critical);
    }
    Q_EMIT sheetActivated();
}

}  // namespace host
