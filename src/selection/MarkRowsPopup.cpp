/*
 * Builds the marking submenu as a flat list whose items name their parent key, giving the tree
 * MarkMenu with the submenus MarkFilter, MarkDoAction (holding MarkDoArchive for Reporting sheets)
 * and MarkClipboard, and maps a chosen key back to its command. Submenu headers carry the keys
 * other items point to as parent, while leaf items carry the keys MarkCommandOfKey recognises.
 * Enabling depends only on the clicked row's ID and the count of marked rows.
 */
#include "selection/MarkRowsPopup.h"

#include <utility>

namespace selection {

namespace {

ui::PopupItem item(const QString& caption, const QString& key, const QString& parent, int icon, bool enabled)
{
    // Items are never checked.
    return ui::PopupItem {caption, key, parent, icon, enabled, false};
}

ui::PopupItem separator(const QString& parent)
{
    // A separator has the caption "-", no key, and is always enabled.
    return ui::PopupItem {QStringLiteral("-"), QString(), parent, 0, true, false};
}

}  // namespace

QList<ui::PopupItem> MarkPopupItems(bool isReporting, std::int32_t itemID, int markedCount)
{
    const QString menu = QStringLiteral("MarkMenu");
    const QString filter = QStringLiteral("MarkFilter");
    const QString action = QStringLiteral("MarkDoAction");
    const QString archive = QStringLiteral("MarkDoArchive");
    const QString clipboard = QStringLiteral("MarkClipboard");
    // An ID of 0 or below disables setting and clearing the mark of the clicked row.
    const bool onRow = itemID > 0;
    // Only the submenu headers depend on the marked count; their items are built enabled.
    const bool marked = markedCount > 0;
    QList<ui::PopupItem> items = {
        item(QStringLiteral("Markierung..."), menu, QString(), 6413, true),
        item(QStringLiteral("Setzen"), QStringLiteral("MarkSet"), menu, 6936, onRow),
        item(QStringLiteral("Löschen"), QStringLiteral("MarkClr"), menu, 6954, onRow),
        item(QStringLiteral("Suchen im Text ..."), QStringLiteral("MarkSearch"), menu, 6422, true),
        separator(menu),
        item(QStringLiteral("Alle setzen"), QStringLiteral("MarkAllSet"), menu, 6936, true),
        item(QStringLiteral("Alle löschen"), QStringLiteral("MarkAllClr"), menu, 6954, true),
        item(QStringLiteral("Alle umkehren"), QStringLiteral("MarkReverse"), menu, 6929, true),
        separator(menu),
        item(QStringLiteral("Filtern..."), filter, menu, 6413, marked),
        item(QStringLiteral("Nur markierte"), QStringLiteral("MarkFilterSet"), filter, 6936, true),
        item(QStringLiteral("Nur nicht markierte"), QStringLiteral("MarkFilterClear"), filter, 6954, true),
        item(QStringLiteral("Alle"), QStringLiteral("MarkFilterNone"), filter, 6947, true),
        separator(menu),
        item(QStringLiteral("Aktion..."), action, menu, 6413, marked),
    };
    // Reporting entries get the archive submenu inside the action submenu; bookings get Zeigen and
    // Gegenkonto there instead.
    if (isReporting) {
        items << item(QStringLiteral("Archivflag..."), archive, action, 6102, true)
              << item(QStringLiteral("Setzen"), QStringLiteral("MarkArchSet"), archive, 6984, true)
              << item(QStringLiteral("Löchen"), QStringLiteral("MarkArchClr"), archive, 6968, true);
    } else {
        items << item(QStringLiteral("Zeigen"), QStringLiteral("MarkShow"), action, 6606, true)
              << item(QStringLiteral("Gegenkonto"), QStringLiteral("MarkOtherSide"), action, 6902, true);
    }
    // The delete item ends the action submenu for both kinds of sheet.
    items << separator(action) << item(QStringLiteral("Löschen"), QStringLiteral("MarkDel"), action, 6607, true);
    // The clipboard submenu is built only for bookings.
    if (!isReporting) {
        items << separator(menu) << item(QStringLiteral("Zwischenspeicher..."), clipboard, menu, 6413, marked)
              << item(QStringLiteral("Hinzufügen"), QStringLiteral("MarkClipboardAdd"), clipboard, 8211, true)
              << item(QStringLiteral("Leeren"), QStringLiteral("MarkClipboardClear"), clipboard, 6404, true)
              << separator(clipboard)
              << item(QStringLiteral("Öffnen"), QStringLiteral("MarkClipboardOpen"), clipboard, 6608, true);
    }
    return items;
}

MarkCommand MarkCommandOfKey(const QString& key)
{
    // Keys must match exactly, case included; header keys such as MarkMenu and the empty separator
    // keys give None.
    static const std::pair<const char*, MarkCommand> table[] = {
        {"MarkSet", MarkCommand::MarkSet},
        {"MarkClr", MarkCommand::MarkClr},
        {"MarkAllSet", MarkCommand::MarkAllSet},
        {"MarkAllClr", MarkCommand::MarkAllClr},
        {"MarkDel", MarkCommand::MarkDel},
        {"MarkShow", MarkCommand::MarkShow},
        {"MarkOtherSide", MarkCommand::MarkOtherSide},
        {"MarkSearch", MarkCommand::MarkSearch},
        {"MarkReverse", MarkCommand::MarkReverse},
        {"MarkFilterSet", MarkCommand::MarkFilterSet},
        {"MarkFilterClear", MarkCommand::MarkFilterClear},
        {"MarkFilterNone", MarkCommand::MarkFilterNone},
        {"MarkArchSet", MarkCommand::MarkArchSet},
        {"MarkArchClr", MarkCommand::MarkArchClr},
        {"SortEntries", MarkCommand::SortEntries},
        {"MarkClipboardAdd", MarkCommand::MarkClipboardAdd},
        {"MarkClipboardClear", MarkCommand::MarkClipboardClear},
        {"MarkClipboardOpen", MarkCommand::MarkClipboardOpen},
    };
    for (const auto& [name, command] : table)
        if (key == QLatin1String(name))
            return command;
    return MarkCommand::None;
}

}  // namespace selection
