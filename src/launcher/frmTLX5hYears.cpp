/*
 * Builds the year chooser; Choose remembers the open database's name, fills the list from the
 * Finance engine's business years with the newest first, highlights the open year and runs the
 * dialog modally. chooseSelected and cancel set m_selectedFile before they close the dialog, and
 * SelectedFile reads it afterwards. resizeEvent lays out the list and the button frame in twips
 * and never goes below the minimum size.
 */
#include "launcher/frmTLX5hYears.h"

#include "core/Globals.h"
#include "foundation/Screen.h"
#include "foundation/TextFunctions.h"
#include "launcher/FormBuilder.h"
#include "launcher/LauncherGlobals.h"
#include "launcher/YearNavigation.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace launcher {

namespace {

// Minimum window size in twips, used both for setMinimumSize and as a floor in resizeEvent.
constexpr int MinimumWidth = 10000;
constexpr int MinimumHeight = 5190;
constexpr int FrameWidth = 1935;
constexpr int ListTop = 240;
constexpr int ListLeft = 240;

QString dateText(const value::Variant& date)
{
    // An empty or null date shows as "".
    return date.isEmpty() || date.isNull() ? QString() : value::CStr(value::CDate(date));
}

} // namespace

frmTLX5hYears::frmTLX5hYears(QWidget* parent)
    : QDialog(parent)
{
    FormSetUp(this, QStringLiteral("frmTLX5hYears"), QStringLiteral("TLX5 - Geschäftsjahre"));
    setMinimumSize(int(foundation::TwipsToPixelsX(MinimumWidth)), int(foundation::TwipsToPixelsY(MinimumHeight)));
    resize(minimumSize());

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fraAction = new QWidget(this);
    fraAction->setObjectName(QStringLiteral("fraAction"));
    btnQuit = CommandButton(fraAction, QStringLiteral("btnQuit"), QStringLiteral("Auswählen"),
        QStringLiteral("Programm schliessen"), 240, 240);
    btnCancel = CommandButton(fraAction, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"),
        QStringLiteral("Programm schliessen"), 240, 720);

    connect(btnQuit, &QPushButton::clicked, this, [this] { chooseSelected(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { chooseSelected(); });
}

void frmTLX5hYears::Choose()
{
    // It is cleared first, so without an open Finance database SelectedFile stays "" and no window
    // shows.
    m_selectedFile.clear();
    if (!financeDatabaseOpen())
        return;
    m_databaseName = financeDatabaseName();
    fill();
    exec();
}

void frmTLX5hYears::fill()
{
    ListView1->clear();
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels(
        {QStringLiteral("Status"), QStringLiteral("Datei"), QStringLiteral("Von"), QStringLiteral("Bis")});
    // Starting widths in twips; the loop after filling only widens them.
    const int widths[] = {1200, 3000, 1200, 1200};
    for (int column = 0; column < 4; ++column)
        ListView1->setColumnWidth(column, int(foundation::TwipsToPixelsX(widths[column])));

    const auto years = core::goFinanceEngine->BusinessYears();
    QList<YearRow> rows = years ? ReadYearRows(*years) : QList<YearRow>();
    // The rows are reversed so the list shows the newest year first.
    std::reverse(rows.begin(), rows.end());
    for (const YearRow& row : rows)
        new QTreeWidgetItem(ListView1,
            {row.state == 3 ? QStringLiteral("Archiv") : QString(), foundation::PathBaseName(row.fileName),
                dateText(row.dateBegin), dateText(row.dateEnd)});
    // At least as wide as the widest entry or caption: a date is never cut.
    const QAbstractItemView* view = ListView1;
    for (int column = 0; column < 4; ++column)
        ListView1->setColumnWidth(column,
            std::max({ListView1->columnWidth(column), view->sizeHintForColumn(column),
                ListView1->header()->sectionSizeHint(column)}));
    // The index is taken over the reversed rows, so it matches the list's row order; a negative
    // index highlights nothing.
    const int selected = YearChooserRow(rows, m_databaseName);
    if (selected >= 0) {
        QTreeWidgetItem* item = ListView1->topLevelItem(selected);
        ListView1->setCurrentItem(item);
        ListView1->scrollToItem(item);
    }
}

void frmTLX5hYears::chooseSelected()
{
    const QTreeWidgetItem* item = ListView1->currentItem();
    // Nothing highlighted (an empty list) chooses nothing.
    m_selectedFile = item && !item->text(1).isEmpty()
        ? YearPath(m_databaseName, item->text(1) + QStringLiteral(".tdb5f"))
        : QString();
    accept();
}

void frmTLX5hYears::cancel()
{
    m_selectedFile.clear();
    reject();
}

void frmTLX5hYears::keyPressEvent(QKeyEvent* event)
{
    // Esc chooses, as the window's cancel button is "Auswählen".
    if (event->key() == Qt::Key_Escape) {
        chooseSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTLX5hYears::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Example: a window 9000 twips wide is laid out as 10000, so the frame starts at 8065 and the
    // list is 7825 twips wide.
    const int width = std::max(int(foundation::PixelsToTwipsX(this->width())), MinimumWidth);
    const int height = std::max(int(foundation::PixelsToTwipsY(this->height())), MinimumHeight);
    const int frameLeft = width - FrameWidth;
    PlaceTwips(fraAction, frameLeft, 0, FrameWidth, height);
    // The list leaves 720 twips free below it.
    PlaceTwips(ListView1, ListLeft, ListTop, frameLeft - ListLeft, height - ListTop - 720);
}

} // namespace launcher
