/*
 * Builds the Search editor from a line and a list and routes what the user does to four callbacks
 * the owner sets. Typing goes to edited, a change of the list's current row to currentChosen,
 * Enter or a double-click in the list to taken, and keys to key. Key presses in both children pass
 * through one event filter. It turns them into system key codes and decides whether the line, the
 * list or the owner handles them. showField writes the field's state with both children's signals
 * blocked, so nothing it sets reaches the callbacks.
 */
#include "ui/QtSearchEdit.h"

#include "ui/FormField.h"
#include "value/Conversions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

// The key code and shift state of a key event as a window of the system reports them.
std::pair<int, int> codeOf(const QKeyEvent& event)
{
    // Shift, Ctrl and Alt become the bits 1, 2 and 4; Ctrl+Shift gives 3.
    const int shift = (event.modifiers() & Qt::ShiftModifier ? 1 : 0)
        | (event.modifiers() & Qt::ControlModifier ? 2 : 0) | (event.modifiers() & Qt::AltModifier ? 4 : 0);
    switch (event.key()) {
    case Qt::Key_Down: return {40, shift};
    case Qt::Key_Up: return {38, shift};
    case Qt::Key_PageDown: return {34, shift};
    case Qt::Key_PageUp: return {33, shift};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {13, shift};
    case Qt::Key_Escape: return {27, shift};
    default: break;
    }
    // Qt's keys A to Z carry their upper-case character codes and pass unchanged; H gives 72.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return {event.key(), shift};
    // Any other key gets code 0, which the filter leaves to the widget.
    return {0, shift};
}

} // namespace

QtSearchEdit::QtSearchEdit(QWidget* parent)
    : QWidget(parent)
    , m_line(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line);
    layout->addWidget(m_list, 1);
    // The list stays hidden until showField finds the field's rows shown.
    m_list->hide();
    m_line->installEventFilter(this);
    m_list->installEventFilter(this);
    // textEdited fires for the user's typing, not for setText; each callback is checked because
    // the owner may leave it unset.
    connect(m_line, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (edited)
            edited(text);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // A cleared list or one without a current row reports -1, which is not passed on.
        if (currentChosen && row >= 0)
            currentChosen(row);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // The focus returns to the line before taken runs, as with Enter in the list.
        m_line->setFocus(Qt::OtherFocusReason);
        if (taken)
            taken();
    });
}

void QtSearchEdit::showField(const FormField& field)
{
    const QSignalBlocker blockLine(m_line);
    const QSignalBlocker blockList(m_list);
    const QString text = field.value.hasValue() ? value::CStr(field.value) : QString();
    // Text and rows are replaced only when they differ, so an unchanged line keeps its cursor
    // position.
    if (m_line->text() != text)
        m_line->setText(text);
    // Rows are compared by count and then by text in order; the same rows in a new order are
    // rebuilt.
    bool same = m_list->count() == field.items.size();
    for (int i = 0; same && i < m_list->count(); ++i)
        same = m_list->item(i)->text() == field.items[i].text;
    if (!same) {
        m_list->clear();
        for (const ListItem& item : field.items)
            m_list->addItem(item.text);
    }
    m_list->setCurrentRow(field.current);
    m_list->setVisible(field.rowsShown);
    m_line->setToolTip(field.toolTip);
}

bool QtSearchEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const auto [code, shift] = codeOf(*keyEvent);
    // In the list only Up, PgUp, Esc, Enter and H are handled here; Down, PgDn and other letters
    // get the list's own handling.
    if (code == 0 || (watched == m_list && code != 38 && code != 33 && code != 27 && code != 13 && code != 72))
        return QWidget::eventFilter(watched, event);
    // Enter in the list takes the current row as a double-click does, and is consumed.
    if (watched == m_list && code == 13) {
        m_line->setFocus(Qt::OtherFocusReason);
        if (taken)
            taken();
        return true;
    }
    // The owner sees every key that gets this far; its true moves the focus into the list only
    // from the line and only while the list shows.
    const bool toList = key && key(code, shift);
    if (watched == m_line && toList && m_list->isVisible()) {
        m_list->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Up or PgUp with Ctrl alone (shift 2), or on the first row or with no current row (0 or -1),
    // goes back to the line; any other Up moves in the list.
    if (watched == m_list && (code == 38 || code == 33) && (shift == 2 || m_list->currentRow() <= 0)) {
        m_line->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Esc, Enter and Ctrl+H are the owner's; other keys go on to the line (a letter replaces a taken
    // account the owner emptied) or move in the list.
    return code == 27 || code == 13 || (code == 72 && shift == 2);
}

} // namespace ui
