// The message box a person answers, offscreen: every button has its mnemonic, and Alt with the
// letter answers as a click does; Esc cancels where the box has a cancel button.

#include "ui/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ui::Answer;
namespace style = ui::style;

// Shows the box, and once it is up records its captions and presses the key.
Answer pressIn(int buttons, int key, Qt::KeyboardModifiers modifiers, QStringList& captions)
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key(key), modifiers);
        // A mnemonic clicks its button after a short show of the press.
        (void)QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
        if (box->isVisible())
            box->done(0); // the key did nothing: close it so that the test goes on
    });
    ui::QtMessageBox boxes;
    return boxes.show({QStringLiteral("Weiter?"), buttons | style::Question, QStringLiteral("Test")});
}

TEST(QtMessageBox, EveryButtonHasAMnemonicThatAnswersTheBox)
{
    const struct {
        int buttons;
        Qt::Key key;
        Answer expected;
        QStringList captions;
    } cases[] = {
        {style::YesNo, Qt::Key_N, Answer::No, {"&Ja", "&Nein"}},
        {style::YesNo, Qt::Key_J, Answer::Yes, {"&Ja", "&Nein"}},
        {style::YesNoCancel, Qt::Key_A, Answer::Cancel, {"&Ja", "&Nein", "&Abbrechen"}},
        {style::OKCancel, Qt::Key_O, Answer::OK, {"&OK", "&Abbrechen"}},
        {style::AbortRetryIgnore, Qt::Key_I, Answer::Ignore, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}},
        {style::RetryCancel, Qt::Key_W, Answer::Retry, {"&Wiederholen", "&Abbrechen"}},
        {style::OKOnly, Qt::Key_O, Answer::OK, {"&OK"}},
    };
    for (const auto& c : cases) {
        QStringList captions;
        EXPECT_EQ(pressIn(c.buttons, c.key, Qt::AltModifier, captions), c.expected) << c.buttons << " " << c.key;
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected) << c.buttons;
    }
    QStringList captions;
    EXPECT_EQ(pressIn(style::YesNoCancel, Qt::Key_Escape, {}, captions), Answer::Cancel);
}

} // namespace
