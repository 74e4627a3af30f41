// The message box a person answers, offscreen: every button has its mnemonic, and Alt with the
// letter answers as a click does; Esc cancels where the box has a cancel button. A box stays within
// the screen's free area: a text taller than that scrolls inside it, and OK stays in view.

#include "ui/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ui::Answer;
namespace style = ui::style;

// Shows the box, and once it is up records its captions and presses the key where the focus is.
Answer pressIn(int buttons, int key, Qt::KeyboardModifiers modifiers, QStringList& captions,
    const QString& text = QStringLiteral("Weiter?"))
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        QApplication::setActiveWindow(box);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key), modifiers);
        // A mnemonic clicks its button after a short show of the press.
        (void)QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
        if (box->isVisible())
            box->done(0); // the key did nothing: close it so that the test goes on
    });
    ui::QtMessageBox boxes;
    return boxes.show({text, buttons | style::Question, QStringLiteral("Test")});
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
    // A text that scrolls takes no key from the buttons: Enter answers the default, Esc cancels.
    const QString tall = QStringList(300, QStringLiteral("Zeile")).join(QLatin1Char('\n'));
    EXPECT_EQ(pressIn(style::BookingQuestion, Qt::Key_Return, {}, captions, tall), Answer::No);
    EXPECT_EQ(pressIn(style::YesNo, Qt::Key_J, Qt::AltModifier, captions, tall), Answer::Yes);
    EXPECT_EQ(pressIn(style::YesNoCancel, Qt::Key_Escape, {}, captions, tall), Answer::Cancel);
}

// What a box showed once it was up.
struct Seen {
    QRect frame;
    QRect available; // of its screen
    bool okInView = false; // shown, not covered, and within the box and the screen
    QString scrolled; // the text of the box's text view ("" without one in view)
    int scrollRange = 0;
};

// Shows the text in an OK box; once it is up, records what it shows and clicks OK.
Answer clickOk(const QString& text, Seen& seen)
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.frame = box->frameGeometry();
        seen.available = box->screen()->availableGeometry();
        QAbstractButton* ok = box->buttons().value(0);
        const QRect okArea(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.okInView = ok->isVisible() && ok->visibleRegion() == QRegion(ok->rect())
            && box->geometry().contains(okArea) && seen.available.contains(okArea);
        if (const auto* view = box->findChild<QPlainTextEdit*>(); view && view->isVisible()) {
            seen.scrolled = view->toPlainText();
            seen.scrollRange = view->verticalScrollBar()->maximum();
        }
        QTest::mouseClick(ok, Qt::LeftButton);
        if (box->isVisible())
            box->done(0); // the click did nothing: close it so that the test goes on
    });
    return ui::QtMessageBox().show({text, style::OKOnly | style::Exclamation, QStringLiteral("ESR Buchen")});
}

TEST(QtMessageBox, ATextTallerThanTheScreenScrollsInsideTheBoxWithOkInView)
{
    QStringList lines {QStringLiteral("0 Zahlungen verbucht, Total 0.00."), QStringLiteral("Offen gelassen (300):")};
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Rechnung %1 über 1'800.00: keine passende Rechnung").arg(900000 + i);
    const QString text = lines.join(QLatin1Char('\n'));
    Seen seen;
    EXPECT_EQ(clickOk(text, seen), Answer::OK);
    EXPECT_TRUE(seen.available.contains(seen.frame)) << seen.frame.height() << " in " << seen.available.height();
    EXPECT_TRUE(seen.okInView);
    EXPECT_EQ(seen.scrolled, text);
    EXPECT_GT(seen.scrollRange, 0);
}

TEST(QtMessageBox, AShortTextKeepsTheSizeOfAPlainMessageBox)
{
    const QString text = QStringLiteral("1 Zahlung verbucht, Total 1'800.00.\nOffen gelassen (1):\nRechnung 900001 über "
                                        "1'800.00: keine passende Rechnung");
    QMessageBox plain;
    plain.setWindowTitle(QStringLiteral("ESR Buchen"));
    plain.setText(text);
    plain.setIcon(QMessageBox::Warning);
    plain.setDefaultButton(plain.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole));
    plain.show();
    QApplication::processEvents();
    const QRect expected = plain.frameGeometry();
    plain.hide();
    Seen seen;
    EXPECT_EQ(clickOk(text, seen), Answer::OK);
    EXPECT_EQ(seen.frame, expected);
    EXPECT_TRUE(seen.okInView);
    EXPECT_EQ(seen.scrolled, QString()); // in the label, as ever
}

} // namespace
