#pragma once
// Places and sizes of the service windows as designed, in twips (1/1440 inch), converted with the
// screen's twips per pixel (platform::screenMetrics()), and their command buttons.

#include <QRect>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace service {

int TwipsX(int twips);
int TwipsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
QRect RectTwips(int left, int top, int width, int height);
QSize SizeTwips(int width, int height);
// A command button of the design size 1215 x 375 twips at (left, top), named by its design name.
QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, int left, int top);

}  // namespace service
