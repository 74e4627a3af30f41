#pragma once
// A QMessageBox that stays within the available area of its screen. A text that would make the box
// taller moves from the message label into a read-only text view that scrolls, as wide as the label
// was and as high as the screen leaves beside the buttons; the icon, the buttons, the default button
// and Esc stay as they are. A box that fits is the QMessageBox as it always was.

#include <QMessageBox>

class QPlainTextEdit;

namespace ui {

class ScreenBoundMessageBox : public QMessageBox {
public:
    // The box's text (QMessageBox::setText with a text longer than any screen shows only its first lines,
    // so that the label does not lay out what the view then shows).
    void setMessage(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The height the box may take on its screen, its window frame left out.
    int heightAvailable() const;
    void showInTextView();

    QString m_message;
    QPlainTextEdit* m_view = nullptr;
};

} // namespace ui
