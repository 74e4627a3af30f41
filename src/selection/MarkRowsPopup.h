#pragma once
// The marking submenu "Markierung..." of the sheet popup menu and the commands of its keys.
// Items acting on the clicked row need an item ID above 0; "Filtern...", "Aktion..." and
// "Zwischenspeicher..." need marked rows; Reporting entries get the archive items instead of
// "Zeigen", "Gegenkonto" and the clipboard.

#include "ui/PopupMenu.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace selection {

enum class MarkCommand {
    None,
    MarkSet,
    MarkClr,
    MarkAllSet,
    MarkAllClr,
    MarkDel,
    MarkShow,
    MarkOtherSide,
    MarkSearch,
    MarkReverse,
    MarkFilterSet,
    MarkFilterClear,
    MarkFilterNone,
    MarkArchSet,
    MarkArchClr,
    SortEntries,
    MarkClipboardAdd,
    MarkClipboardClear,
    MarkClipboardOpen,
};

// The items in menu order.
QList<ui::PopupItem> MarkPopupItems(bool isReporting, std::int32_t itemID, int markedCount);
// The command of a key; None for a key that is not the marker's.
MarkCommand MarkCommandOfKey(const QString& key);

}  // namespace selection
