#pragma once
// Message boxes and the beep. Only this layer shows anything; the system's code asks through the
// current MessageBox, which is a Qt one in the GUI host and a scripted one in tests and headless runs.

#include <QString>

namespace ui {

// Style bits as the platform combines them: buttons + icon + default button.
namespace style {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
// A question whose Yes writes to the books or deletes: No is the default, so that Enter or a script
// that leaves it unanswered books and deletes nothing.
inline constexpr int BookingQuestion = YesNo | Question | DefaultButton2;
inline constexpr int DeleteQuestion = YesNo | Question | DefaultButton2;
inline constexpr int DeleteQuestionWithCancel = YesNoCancel | Question | DefaultButton2;
}  // namespace style

enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString text;
    int style = style::OKOnly;
    QString title;

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0x70; }
    // The answer of the default button (the first unless the style names another).
    Answer defaultAnswer() const;
};

QString answerName(Answer answer);

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual Answer show(const MessageBoxRequest& request) = 0;
    virtual void beep() = 0;
};

// The message box the system's code uses; never null (a scripted one until a host sets another).
MessageBox& messageBox();
void setMessageBox(MessageBox* box);  // null restores the built-in scripted one

// The add-in's product name, the title of its own boxes.
inline const QString HandlerTitle = QStringLiteral("Tarvelo Handler V5");

// The title of boxes shown without one (HandlerTitle until a program sets another).
QString defaultTitle();
void setDefaultTitle(const QString& title);

// MsgBox(prompt, style, title) through the current message box; an empty title takes defaultTitle().
Answer MsgBox(const QString& prompt, int style = style::OKOnly, const QString& title = {});
void Beep();

}  // namespace ui
