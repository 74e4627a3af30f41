/*
 * Gives each menu title and entry that has no mnemonic the first letter or digit of its text that
 * no other entry of the same menu uses, letters compared in lower case. A menu bar's menus are
 * assigned again each time they are about to show, and entries that already have one keep it.
 */
#include "host/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace host {

namespace {

// The letter after a single "&", or a null QChar.
QChar mnemonicOf(const QString& text)
{
    // The loop stops one character before the end because a trailing "&" has no letter after it;
    // "&&" is an escaped ampersand, so both of its characters are skipped.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

void assign(const QList<QAction*>& actions)
{
    // Existing mnemonics are collected before any are added, so a new one never takes a letter
    // that a later entry already claims.
    QSet<QChar> taken;
    for (const QAction* action : actions)
        if (const QChar letter = mnemonicOf(action->text()); !letter.isNull())
            taken.insert(letter);
    for (QAction* action : actions) {
        const QString text = action->text();
        if (action->isSeparator() || text.isEmpty() || !mnemonicOf(text).isNull())
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text[i].toLower();
            if (text[i] == u'&' || !letter.isLetterOrNumber() || taken.contains(letter))
                continue;
            taken.insert(letter);
            action->setText(QString(text).insert(i, u'&'));
            break;
        }
    }
}

}  // namespace

void assignMnemonics(QMenu& menu)
{
    assign(menu.actions());
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu())
            assignMnemonics(*submenu);
}

void assignMnemonics(QMenuBar& bar)
{
    assign(bar.actions());
    for (QAction* action : bar.actions()) {
        QMenu* menu = action->menu();
        if (!menu)
            continue;
        assignMnemonics(*menu);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { assignMnemonics(*menu); });
    }
}

}  // namespace host
