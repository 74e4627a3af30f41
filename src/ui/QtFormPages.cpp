// QtFormWidget: the placing of a form's fields on a tab strip, and what the richer fields show
// (the entries and options of a Choice, the Search editor).

#include "ui/DialogForm.h"
#include "ui/QtFormWidget.h"
#include "ui/QtSearchEdit.h"
#include "value/Conversions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// A widget holding the row's label (when it has one) beside its editor.
QWidget* labelled(QWidget* parent, QLabel* label, QWidget* line)
{
    // Without a label the editor itself goes into the row, so no empty container is added.
    if (!label)
        return line;
    auto* both = new QWidget(parent);
    auto* box = new QHBoxLayout(both);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(label);
    // Stretch 1 gives the editor the spare width, while the label keeps its own size.
    box->addWidget(line, 1);
    return both;
}

// A button of a sign or a letter ("<", "X", "...") as narrow as its caption, not as wide as the
// buttons of words: a row of them fits beside a field.
QWidget* narrowedIfShort(QWidget* line)
{
    auto* button = qobject_cast<QPushButton*>(line);
    // Only push buttons with at most three characters are narrowed; any other widget or a longer
    // caption passes through unchanged.
    if (button && button->text().size() <= 3) {
        const QFontMetrics metrics(button->font());
        // The width is the caption's advance plus one line height of padding on each side, and
        // never less than the button's hinted height, so a one-letter button stays at least
        // square.
        button->setFixedWidth(std::max(metrics.horizontalAdvance(button->text()) + 2 * metrics.height(),
            button->sizeHint().height()));
    }
    return line;
}

} // namespace

void QtFormWidget::placeOnPages()
{
    // The loose area comes first in outer, then the tab widget with stretch 1; the tab widget is
    // created only when the form has pages.
    auto* outer = new QVBoxLayout(this);
    auto* top = new QVBoxLayout;
    outer->addLayout(top);
    if (!m_form.pages().isEmpty()) {
        m_tabs = new QTabWidget(this);
        outer->addWidget(m_tabs, 1);
    }

    // A page (or the part above the tabs): its fields outside any frame, its frames, and its bands
    // of frames side by side.
    struct Place {
        QWidget* widget = nullptr;
        QVBoxLayout* column = nullptr;
        QFormLayout* loose = nullptr;
        std::vector<std::pair<QString, QFormLayout*>> groups;
        std::vector<std::pair<QString, QHBoxLayout*>> bands;
    };
    std::vector<std::pair<QString, Place>> pages;
    // The entry with an empty caption is the area above the tabs, so fields whose page is empty
    // match it in the lookup below.
    pages.emplace_back(QString(), Place {this, top, nullptr, {}, {}});
    QString lastRow;
    QHBoxLayout* rowBox = nullptr;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        const FormField& field = m_form.field(row.name);
        // Pages are looked up by caption in the order first met. A new caption makes a hidden page
        // widget and records it in m_pages, where showTabs finds it.
        auto page = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.first == field.page; });
        if (page == pages.end()) {
            auto* widget = new QWidget(m_tabs);
            widget->hide(); // shown by the tab strip while its tab is current
            m_pages.emplace_back(field.page, widget);
            pages.emplace_back(field.page, Place {widget, new QVBoxLayout(widget), nullptr, {}, {}});
            page = pages.end() - 1;
        }
        Place& place = page->second;
        QFormLayout* form = nullptr;
        // Fields outside a frame share one form layout per page until a new frame starts, after
        // which a fresh loose layout is made below it.
        if (field.group.isEmpty()) {
            if (!place.loose) {
                place.loose = new QFormLayout;
                place.column->addLayout(place.loose);
            }
            form = place.loose;
        } else {
            // A frame is looked up by caption within this page only. The first field of a frame
            // creates its QGroupBox, which is either stacked in the page's column or placed beside
            // the other frames of its band, top-aligned with equal stretch.
            auto group = std::find_if(
                place.groups.begin(), place.groups.end(), [&](const auto& g) { return g.first == field.group; });
            if (group == place.groups.end()) {
                auto* box = new QGroupBox(field.group, place.widget);
                if (field.band.isEmpty()) {
                    place.column->addWidget(box);
                } else {
                    auto band = std::find_if(place.bands.begin(), place.bands.end(),
                        [&](const auto& b) { return b.first == field.band; });
                    if (band == place.bands.end()) {
                        place.bands.emplace_back(field.band, new QHBoxLayout);
                        place.column->addLayout(place.bands.back().second);
                        band = place.bands.end() - 1;
                    }
                    band->second->addWidget(box, 1, Qt::AlignTop);
                }
                place.groups.emplace_back(field.group, new QFormLayout(box));
                group = place.groups.end() - 1;
                // a new frame begins: the loose fields after it stand below it
                place.loose = nullptr;
            }
            form = group->second;
        }
        // A field without a row name gets a form row of its own, and clearing lastRow makes the
        // next named row start a new box, even when it repeats the earlier name.
        if (field.row.isEmpty()) {
            row.label ? form->addRow(row.label, row.line) : form->addRow(row.line);
            lastRow.clear();
            continue;
        }
        // Consecutive fields with the same row name share one horizontal box, and meeting the name
        // again after another row starts a new box: rows A, A, B, A make three boxes.
        if (field.row != lastRow) {
            rowBox = new QHBoxLayout;
            form->addRow(rowBox);
            lastRow = field.row;
        }
        rowBox->addWidget(labelled(this, row.label, narrowedIfShort(row.line)));
    }
    // Each tab page gets a closing stretch so its fields stay at the top; the area above the tabs
    // gets none.
    for (auto& [caption, place] : pages)
        if (!caption.isEmpty())
            place.column->addStretch(1);
    showTabs();
}

void QtFormWidget::showTabs()
{
    // Forms without pages have no tab widget, so there is nothing to rebuild.
    if (!m_tabs)
        return;
    // Signals are blocked so that removing and re-adding tabs emits no currentChanged while the
    // strip is rebuilt.
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // Tabs follow the order of the form's current tab list; a caption with no page widget gets no
    // tab, and a page that is not listed stays off the strip.
    for (const QString& tab : m_form.tabs())
        for (const auto& [caption, page] : m_pages)
            if (caption == tab)
                m_tabs->addTab(page, caption);
    // The first listed tab becomes current after every rebuild, so the tab shown before the
    // rebuild is not kept.
    if (m_tabs->count() > 0)
        m_tabs->setCurrentIndex(0);
}

QWidget* QtFormWidget::makeSearch(const FormField& field)
{
    auto* search = new QtSearchEdit(this);
    const QString name = field.name;
    // Edits go through enter. The other callbacks reach the form through guarded, so an Error from
    // the owner becomes a message box.
    search->edited = [this, name](const QString& text) { enter(name, text); };
    search->currentChosen = [this, name](int row) { guarded([&] { m_form.setCurrent(name, row); }); };
    search->taken = [this, name] { guarded([&] { m_form.take(name); }); };
    search->key = [this, name](int code, int shift) {
        bool toList = false;
        // The result tells the search editor whether to take the key to its list; it stays false
        // when the form throws.
        guarded([&] { toList = m_form.key(name, code, shift); });
        return toList;
    };
    return search;
}

void QtFormWidget::showChoicesAndStates(const Row& row, const FormField& field)
{
    // A combo box is refilled only when its texts or stored values differ from field.choices, so
    // an unchanged list keeps its current state.
    if (auto* combo = qobject_cast<QComboBox*>(row.editor)) {
        bool same = combo->count() == field.choices.size();
        for (int i = 0; same && i < combo->count(); ++i)
            same = combo->itemText(i) == field.choices[i].second
                && combo->itemData(i).toString() == value::CStr(field.choices[i].first);
        if (!same) {
            // Clearing drops the current entry; show sets it again right after this call.
            combo->clear();
            for (const auto& [choice, label] : field.choices)
                combo->addItem(label, value::CStr(choice));
        }
        return;
    }
    auto* group = qobject_cast<QGroupBox*>(row.editor);
    auto* buttons = group ? group->findChild<QButtonGroup*>() : nullptr;
    if (!buttons)
        return;
    for (qsizetype i = 0; i < field.choices.size(); ++i) {
        // Option buttons carry their choice index as id, as made in makeEditor. Tips beyond the
        // length of choiceTips are cleared, and each option's enabled state comes from the form's
        // per-choice rule.
        QAbstractButton* option = buttons->button(int(i));
        option->setToolTip(i < field.choiceTips.size() ? field.choiceTips[i] : QString());
        option->setEnabled(DialogForm::choiceEnabled(field, int(i)));
    }
}

} // namespace ui
