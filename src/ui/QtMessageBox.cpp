/*
 * Shows a MessageBoxRequest as a modal ScreenBoundMessageBox and turns the person's click back
 * into an Answer. The request's icon maps onto QMessageBox's icons. Its button set maps onto a
 * list of choices, each with a German caption and a Qt button role. The buttons are added in that
 * list's order and the clicked one is looked up in the same list by position; a box closed without
 * a button answers Cancel when its set has one.
 */
#include "ui/QtMessageBox.h"

#include "ui/ScreenBoundMessageBox.h"

#include <QApplication>
#include <QPushButton>

namespace ui {

Answer QtMessageBox::show(const MessageBoxRequest& request)
{
    ScreenBoundMessageBox box;
    box.setWindowTitle(request.title);
    box.setMessage(request.text);
    // An icon style not listed here leaves the box without an icon.
    switch (request.icon()) {
    case style::Critical: box.setIcon(QMessageBox::Critical); break;
    case style::Question: box.setIcon(QMessageBox::Question); break;
    case style::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case style::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        Answer answer;
        const char* caption;
        QMessageBox::ButtonRole role;
    };
    QList<Choice> choices;
    // Each caption with its mnemonic (Alt+J answers Yes); the letters differ within every set.
    switch (request.buttons()) {
    case style::OKCancel:
        choices = {{Answer::OK, "&OK", QMessageBox::AcceptRole}, {Answer::Cancel, "&Abbrechen", QMessageBox::RejectRole}};
        break;
    case style::AbortRetryIgnore:
        choices = {{Answer::Abort, "&Abbrechen", QMessageBox::RejectRole},
                   {Answer::Retry, "&Wiederholen", QMessageBox::AcceptRole},
                   {Answer::Ignore, "&Ignorieren", QMessageBox::AcceptRole}};
        break;
    case style::YesNoCancel:
        choices = {{Answer::Yes, "&Ja", QMessageBox::YesRole}, {Answer::No, "&Nein", QMessageBox::NoRole},
                   {Answer::Cancel, "&Abbrechen", QMessageBox::RejectRole}};
        break;
    case style::YesNo:
        choices = {{Answer::Yes, "&Ja", QMessageBox::YesRole}, {Answer::No, "&Nein", QMessageBox::NoRole}};
        break;
    case style::RetryCancel:
        choices = {{Answer::Retry, "&Wiederholen", QMessageBox::AcceptRole},
                   {Answer::Cancel, "&Abbrechen", QMessageBox::RejectRole}};
        break;
    // Any other button style gets the single OK button.
    default: choices = {{Answer::OK, "&OK", QMessageBox::AcceptRole}}; break;
    }
    QList<QPushButton*> buttons;
    for (const Choice& c : choices)
        buttons.append(box.addButton(QString::fromUtf8(c.caption), c.role));
    // A default answer that is not among the choices sets no default button.
    const Answer def = request.defaultAnswer();
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].answer == def)
            box.setDefaultButton(buttons[i]);
    box.exec();
    // buttons[i] was made from choices[i], so the index carries the clicked button back to its
    // answer.
    for (int i = 0; i < choices.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return choices[i].answer;
    // Closed with Esc or the window's close button.
    for (const Choice& c : choices)
        if (c.answer == Answer::Cancel)
            return Answer::Cancel;
    // A set without Cancel answers OK for the lone OK button, else its last choice: No for YesNo,
    // Ignore for AbortRetryIgnore.
    return choices.size() == 1 ? Answer::OK : choices.back().answer;
}

void QtMessageBox::beep() { QApplication::beep(); }

}  // namespace ui
