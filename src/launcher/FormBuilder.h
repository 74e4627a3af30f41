#pragma once
// Building the launcher windows' forms as they were designed: places and sizes in twips (1/1440
// inch, converted with the screen's twips per pixel), controls named by their design names.

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace launcher {

inline constexpr int ButtonWidth = 1320;
inline constexpr int ButtonHeight = 345;

// Names a form, sets its caption and, unless a size is 0, its fixed size in twips.
void FormSetUp(QWidget* form, const QString& name, const QString& caption, int width = 0, int height = 0);
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
// The widget's size set in twips (windows of a fixed size).
void FixedSizeTwips(QWidget* widget, int width, int height);
QPushButton* CommandButton(QWidget* parent, const QString& name, const QString& caption, const QString& toolTip,
    int left, int top, int width = ButtonWidth, int height = ButtonHeight);
QGroupBox* FrameBox(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
    int height, bool boldCaption = false);
// Children of a frame with a bold caption keep the normal font unless they set their own.
void NormalFontChildren(QWidget* frame);
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height);
// The suite's logo drawn as text (the pictures of the original forms are not ours).
QLabel* LogoLabel(QWidget* parent, const QString& name, int pointSize);

} // namespace launcher
