/*
 * Routes boxes and beeps to the current MessageBox, falling back to a function-local scripted one,
 * and keeps the default title that untitled boxes take.
 */
#include "ui/MessageBox.h"

#include "ui/ScriptedMessageBox.h"

namespace ui {

namespace {
ScriptedMessageBox& builtIn()
{
    static ScriptedMessageBox box;
    return box;
}
MessageBox* g_current = nullptr;
QString& titleSlot()
{
    // Set to HandlerTitle on first use; setDefaultTitle replaces it for every later untitled box.
    static QString title = HandlerTitle;
    return title;
}
}  // namespace

Answer MessageBoxRequest::defaultAnswer() const
{
    // Finds the default button's position, with DefaultButton3 taking precedence over
    // DefaultButton2; YesNoCancel | DefaultButton2 gives index 1, which is No.
    int index = 0;
    if (style & style::DefaultButton3)
        index = 2;
    else if (style & style::DefaultButton2)
        index = 1;
    switch (buttons()) {
    case style::OKCancel: return index == 0 ? Answer::OK : Answer::Cancel;
    case style::AbortRetryIgnore: return index == 0 ? Answer::Abort : index == 1 ? Answer::Retry : Answer::Ignore;
    case style::YesNoCancel: return index == 0 ? Answer::Yes : index == 1 ? Answer::No : Answer::Cancel;
    case style::YesNo: return index == 0 ? Answer::Yes : Answer::No;
    case style::RetryCancel: return index == 0 ? Answer::Retry : Answer::Cancel;
    // OKOnly and any button code outside 1 to 5 answer OK whatever the default button.
    default: return Answer::OK;
    }
}

QString answerName(Answer answer)
{
    switch (answer) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

MessageBox& messageBox() { return g_current ? *g_current : builtIn(); }

void setMessageBox(MessageBox* box) { g_current = box; }

QString defaultTitle() { return titleSlot(); }

void setDefaultTitle(const QString& title) { titleSlot() = title; }

Answer MsgBox(const QString& prompt, int style, const QString& title)
{
    return messageBox().show({prompt, style, title.isEmpty() ? defaultTitle() : title});
}

void Beep() { messageBox().beep(); }

}  // namespace ui
