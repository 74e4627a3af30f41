// frmTLX5h1: the recent-database buttons, their popup menu and dragging.

#include "launcher/FormBuilder.h"
#include "launcher/frmTLX5h1.h"

#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/PopupMenu.h"

namespace launcher {

namespace {

// A drag carries the dragged button's index as decimal text in this format. Drops without it are
// refused.
const QString RecentDragFormat = QStringLiteral("application/x-tlx5-recent-position");
// Pinned entries get this background together with the "fix" tag.
const QString PinnedStyle = QStringLiteral("QPushButton { background-color: #80ffff; }");

} // namespace

void frmTLX5h1::CreateRecentButtons()
{
    constexpr int left = 240;
    constexpr int top = 360;
    constexpr int width = 4200;
    // Makes MaxCount + 1 buttons. Indexes below MaxCount fill two columns of ten: for example, i =
    // 13 goes to column 1, row 3, at left 240 + 4560 = 4800. The button at index MaxCount lands at
    // column 0, row 0, and RecentButtonsRefresh and recentIndexOf only look at indexes below
    // MaxCount.
    for (int i = 0; i <= RecentList::MaxCount; ++i) {
        const int column = i >= 10 && i < RecentList::MaxCount ? 1 : 0;
        const int row = i < RecentList::MaxCount ? i % 10 : 0;
        QPushButton* button = CommandButton(fraFinance, QStringLiteral("btnRecent%1").arg(i), QString(), QString(),
            left + column * (width + 360), top + row * ButtonHeight, width, ButtonHeight);
        // With drops accepted and the filter installed, right-clicks, focus and drops on the
        // button reach RecentButtonEvent.
        button->setAcceptDrops(true);
        button->installEventFilter(this);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { RecentClicked(i); });
        btnRecent[i] = button;
    }
}

void frmTLX5h1::BuildRecentPopup()
{
    moPopUp = ui::createPopupMenu();
    moPopUp->setFontName(QStringLiteral("Tahoma"));
    moPopUp->setStyle(6);
    // RecentPopupClick acts on these keys, which it gets back through ItemKey.
    moPopUp->AddItem(QStringLiteral("Öffnen"), QStringLiteral("Open"), QString(), 8208, true, false);
    moPopUp->AddItem(QStringLiteral("Verschieben"), QStringLiteral("DragDrop"), QString(), 8301, true, false);
    moPopUp->AddItem(QStringLiteral("Fixieren/Lösen"), QStringLiteral("FixIt"), QString(), 6002, true, false);
    moPopUp->AddItem(QStringLiteral("-"));
    moPopUp->AddItem(QStringLiteral("Von der Liste nehmen"), QStringLiteral("Delete"), QString(), 6404, true, false);
    moPopUp->AddItem(
        QStringLiteral("Alle von der Liste nehmen"), QStringLiteral("DeleteAll"), QString(), 6403, true, false);
}

void frmTLX5h1::RecentButtonsRefresh()
{
    for (int i = 0; i < RecentList::MaxCount; ++i) {
        QPushButton* button = btnRecent[i];
        // Entries past Last() are cleared and hidden, so a shorter list leaves no stale captions,
        // tooltips or pinned colour behind.
        if (i > m_recent.Last()) {
            button->setText(QString());
            button->setToolTip(QString());
            button->setStyleSheet(QString());
            button->setProperty("tag", QString());
            button->hide();
            continue;
        }
        const RecentList::Entry& entry = m_recent.at(i);
        button->setText(m_recent.ButtonCaption(i));
        button->setToolTip(entry.path);
        button->setStyleSheet(entry.pinned ? PinnedStyle : QString());
        button->setProperty("tag", entry.pinned ? QStringLiteral("fix") : QString());
        // Follows mbIsOpen: list buttons can't be used while a database is open.
        button->setEnabled(!mbIsOpen);
        button->show();
    }
}

int frmTLX5h1::recentIndexOf(QObject* object) const
{
    for (int i = 0; i < RecentList::MaxCount; ++i)
        if (btnRecent[i] == object)
            return i;
    return -1;
}

bool frmTLX5h1::RecentButtonEvent(int index, QEvent* event)
{
    // Returns true only for events this window consumes. A left press returns false, so the button
    // still emits clicked.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The right press is consumed after opening the popup, so the button never treats it as a
        // click.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        RecentPopup(index);
        return true;
    // Records the selection but lets focus proceed normally.
    case QEvent::FocusIn: miRecentSelected = index; return false;
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (enter->mimeData()->hasFormat(RecentDragFormat))
            enter->acceptProposedAction();
        // Every drag-enter is consumed, but only this window's format is accepted.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        bool ok = false;
        const int from = drop->mimeData()->data(RecentDragFormat).toInt(&ok);
        // A failed parse or a drop on the dragged button itself changes nothing.
        if (ok && from != index) {
            drop->acceptProposedAction();
            m_recent.MoveRecentEntry(from, index, RecentList::PinRule::TargetMark);
            RecentButtonsRefresh();
        }
        return true;
    }
    default: return false;
    }
}

void frmTLX5h1::RecentClicked(int index)
{
    // A click beyond the list does nothing. Opening from a button passes noRecentFiles as true,
    // while the popup's "Öffnen" passes false.
    if (index > m_recent.Last())
        return;
    QString path = m_recent.at(index).path;
    DataBaseOpen(path, true);
}

void frmTLX5h1::RecentPopup(int index)
{
    // There is no popup before Load, beyond the list, or while the buttons are disabled because a
    // database is open.
    if (!moPopUp || index > m_recent.Last() || !btnRecent[index]->isEnabled())
        return;
    // Focus and miRecentSelected make RecentPopupClick act on this entry. Only a positive result
    // from Show is looked up as a key.
    btnRecent[index]->setFocus();
    miRecentSelected = index;
    const int chosen = moPopUp->Show(-1, -1);
    if (chosen > 0)
        RecentPopupClick(moPopUp->ItemKey(chosen));
}

void frmTLX5h1::RecentPopupClick(const QString& key)
{
    // With no valid selection, only "DeleteAll" still takes effect.
    if (miRecentSelected < 0 || miRecentSelected > m_recent.Last()) {
        if (key == QLatin1String("DeleteAll"))
            DeleteAll();
        return;
    }
    if (key == QLatin1String("Open")) {
        QString path = m_recent.at(miRecentSelected).path;
        DataBaseOpen(path, false);
    } else if (key == QLatin1String("DragDrop")) {
        RecentDragStart(miRecentSelected);
    } else if (key == QLatin1String("FixIt")) {
        m_recent.ToggleRecentPinned(miRecentSelected);
        RecentButtonsRefresh();
    } else if (key == QLatin1String("Delete")) {
        m_recent.RemoveRecentEntry(miRecentSelected);
        RecentButtonsRefresh();
    } else if (key == QLatin1String("DeleteAll")) {
        DeleteAll();
    }
}

void frmTLX5h1::RecentDragStart(int index)
{
    auto* data = new QMimeData;
    data->setData(RecentDragFormat, QByteArray::number(index));
    // The drag belongs to the dragged button and takes ownership of the data. The target's Drop
    // event finishes the move.
    auto* drag = new QDrag(btnRecent[index]);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void frmTLX5h1::DeleteAll()
{
    // ensureLoaded makes the stored list be read before any change, so a later Load can't replace
    // it. The same applies to FileAdd and FileRemove.
    ensureLoaded();
    m_recent.DeleteAll();
    RecentButtonsRefresh();
}

void frmTLX5h1::FileAdd(const QString& DataBasePath)
{
    ensureLoaded();
    m_recent.FileAdd(DataBasePath);
    RecentButtonsRefresh();
}

void frmTLX5h1::FileRemove(const QString& DataBasePath)
{
    ensureLoaded();
    m_recent.FileRemove(DataBasePath);
    RecentButtonsRefresh();
}

} // namespace launcher
