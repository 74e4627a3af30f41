// frmTLX5h: the rows of the recent files (1 to 20) and of the business years (21 to 40), and the
// year neighbours of the open year.

#include "core/Globals.h"
#include "foundation/TextFunctions.h"
#include "jet/Database.h"
#include "launcher/FormBuilder.h"
#include "launcher/LauncherGlobals.h"
#include "launcher/frmTLX5h.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/RecentFiles.h"

#include <QPushButton>

namespace launcher {

namespace {

// Which buttons of a row are shown, as bits.
constexpr int MaskFix = 1;
constexpr int MaskHide = 2;
constexpr int MaskUp = 4;
constexpr int MaskDown = 8;
constexpr int MaskDel = 16;
// Pinned recent rows show Fix, whose click unpins them; unpinned rows show Hide, whose click pins
// them; both also show up, down and delete.
constexpr int RecentPinnedMask = MaskFix | MaskUp | MaskDown | MaskDel; // 29
constexpr int RecentUnpinnedMask = MaskHide | MaskUp | MaskDown | MaskDel; // 30
// The open year shows only Fix, which does nothing on click; every other year shows Hide, whose
// click opens that year.
constexpr int OpenYearMask = MaskFix; // 1
constexpr int OtherYearMask = MaskHide; // 2
// The width of a recent row's path button in twips.
constexpr int PathWidth = 2775;

} // namespace

void frmTLX5h::RowLayout(int i, int left, int top, bool isYearRow)
{
    // Fix and Hide share one place; each mask used in this file sets only one of the two, so at
    // most one of them shows.
    PlaceTwips(btnFix[i], left, top, ButtonHeight, ButtonHeight);
    btnFix[i]->setToolTip(isYearRow ? QString() : QStringLiteral("Eintrag Fixierung lösen"));
    PlaceTwips(btnHide[i], left, top, ButtonHeight, ButtonHeight);
    btnHide[i]->setToolTip(isYearRow ? QStringLiteral("Geschäftsjahr auswählen") : QStringLiteral("Eintrag fixieren"));
    const int pathLeft = left + ButtonHeight;
    const int upLeft = pathLeft + PathWidth;
    PlaceTwips(btnUp[i], upLeft, top, ButtonHeight, ButtonHeight);
    PlaceTwips(btnDown[i], upLeft + ButtonHeight, top, ButtonHeight, ButtonHeight);
    PlaceTwips(btnDel[i], upLeft + 2 * ButtonHeight, top, ButtonHeight, ButtonHeight);
    if (!isYearRow) {
        btnUp[i]->setToolTip(QStringLiteral("Eintrag nach oben schieben"));
        btnDown[i]->setToolTip(QStringLiteral("Eintrag nach unten schieben"));
        btnDel[i]->setToolTip(QStringLiteral("Eintrag löschen"));
    }
    // Year rows have no up, down or delete buttons, so their path button also covers those three
    // squares: 2775 + 3 * ButtonHeight.
    PlaceTwips(btnPath[i], pathLeft, top, isYearRow ? PathWidth + 3 * ButtonHeight : PathWidth, ButtonHeight);
}

void frmTLX5h::RowSet(int i, int mask, const QString& text, bool archived)
{
    // An empty text hides every button of the row, whatever the mask.
    const int m = text.isEmpty() ? 0 : mask;
    btnFix[i]->setVisible(m & MaskFix);
    btnHide[i]->setVisible(m & MaskHide);
    // The full text is kept in "tag" for the click handlers; the caption shows only the shortened
    // base name, with " (a)" for an archived year.
    btnPath[i]->setProperty("tag", text);
    btnPath[i]->setText(foundation::StrShorten(
        foundation::PathBaseName(text) + (archived ? QStringLiteral(" (a)") : QString()), 33, 4));
    btnPath[i]->setVisible(!text.isEmpty());
    btnPath[i]->setToolTip(text);
    btnUp[i]->setVisible(m & MaskUp);
    btnDown[i]->setVisible(m & MaskDown);
    btnDel[i]->setVisible(m & MaskDel);
}

void frmTLX5h::RecentClear()
{
    for (int i = 1; i <= 20; ++i)
        RowSet(i, RecentUnpinnedMask, QString(), false);
}

void frmTLX5h::RecentRefresh()
{
    RecentClear();
    if (!moRecentFiles)
        return;
    for (int i = 1; i <= 20; ++i) {
        // Up is hidden on the first entry and down on the last, after RowSet has shown them.
        RowSet(i, moRecentFiles->IsFixed(i) ? RecentPinnedMask : RecentUnpinnedMask, moRecentFiles->Path(i), false);
        if (moRecentFiles->IsFirst(i))
            btnUp[i]->hide();
        if (moRecentFiles->IsLast(i))
            btnDown[i]->hide();
    }
}

void frmTLX5h::YearsClear()
{
    // The year rows run from 21 to RowCount; both arrows stay disabled until YearsRefresh enables
    // them.
    for (int i = 21; i <= RowCount; ++i)
        RowSet(i, OtherYearMask, QString(), false);
    btnLeft->setEnabled(false);
    btnRight->setEnabled(false);
}

void frmTLX5h::YearsRefresh()
{
    YearsClear();
    // Without a Finance database name every year row stays empty.
    if (financeDatabaseName().isEmpty())
        return;
    const auto years = core::goFinanceEngine->BusinessYears();
    const YearPage page
        = YearPageAt(years ? ReadYearRows(*years) : QList<YearRow>(), miYearOffset, core::goFinanceEngine->YearEnd());
    for (int k = 0; k < page.rows.size(); ++k) {
        const YearPageRow& row = page.rows[k];
        RowSet(21 + k, row.isOpenYear ? OpenYearMask : OtherYearMask, row.fileName, row.archived);
    }
    // btnLeft pages to later years and btnRight to earlier ones, each only where YearPageAt
    // allows.
    btnLeft->setEnabled(page.laterEnabled);
    btnRight->setEnabled(page.earlierEnabled);
}

void frmTLX5h::yearPage(int step)
{
    // The offset is passed on as it is; YearsRefresh then shows the page YearPageAt gives for it.
    miYearOffset += step;
    YearsRefresh();
}

// --- Row buttons ---

void frmTLX5h::rowFixClick(int i)
{
    // The Fix button of a year row does nothing.
    if (i <= 20)
        recentChange([i](suite::RecentFiles& recent) { recent.setFixed(i, false); });
}

void frmTLX5h::rowHideClick(int i)
{
    if (i <= 20) {
        recentChange([i](suite::RecentFiles& recent) { recent.setFixed(i, true); });
        return;
    }
    // The year's file in the open database's folder, as the other year openings take it.
    const QString fileName = btnPath[i]->property("tag").toString();
    if (fileName.isEmpty() || !financeDatabaseOpen())
        return;
    QString path = YearPath(financeConnectionName(), fileName);
    DataBaseOpen(path, true);
}

void frmTLX5h::rowPathClick(int i)
{
    if (i <= 20) {
        if (!moRecentFiles)
            return;
        QString path = moRecentFiles->Path(i);
        // A recent row opens with false as the second argument; both year openings pass true.
        DataBaseOpen(path, false);
        return;
    }
    const QString name = financeConnectionName();
    const QString fileName = btnPath[i]->property("tag").toString();
    if (fileName.isEmpty() || name.isEmpty())
        return;
    // Unlike rowHideClick, this keeps only the base name and adds the extension of the open
    // connection's name.
    QString path = YearPath(name, foundation::PathBaseName(fileName) + foundation::PathExtension(name));
    DataBaseOpen(path, true);
}

void frmTLX5h::recentChange(const std::function<void(suite::RecentFiles&)>& change)
{
    if (!moRecentFiles)
        return;
    change(*moRecentFiles);
    // Any change redraws all twenty recent rows; with no recent list nothing happens.
    RecentRefresh();
}

} // namespace launcher
