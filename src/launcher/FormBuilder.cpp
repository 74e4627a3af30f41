/*
 * Creates and places child widgets for the launcher forms, with every position and size given in
 * twips. PlaceTwips and FixedSizeTwips convert those twips to pixels, each axis on its own. Every
 * widget is created with its parent, which owns it, and carries the given object name. FrameBox
 * can make a bold caption, and NormalFontChildren then returns the frame's direct children to the
 * parent's font.
 */
#include "launcher/FormBuilder.h"

#include "foundation/Screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace launcher {

void FormSetUp(QWidget* form, const QString& name, const QString& caption, int width, int height)
{
    form->setObjectName(name);
    form->setWindowTitle(caption);
    // A zero or negative width or height leaves the form's size free.
    if (width > 0 && height > 0)
        FixedSizeTwips(form, width, height);
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    // Horizontal values use the X conversion and vertical values the Y conversion, and each result
    // is truncated to int.
    widget->setGeometry(int(foundation::TwipsToPixelsX(left)), int(foundation::TwipsToPixelsY(top)),
        int(foundation::TwipsToPixelsX(width)), int(foundation::TwipsToPixelsY(height)));
}

void FixedSizeTwips(QWidget* widget, int width, int height)
{
    widget->setFixedSize(int(foundation::TwipsToPixelsX(width)), int(foundation::TwipsToPixelsY(height)));
}

QPushButton* CommandButton(QWidget* parent, const QString& name, const QString& caption, const QString& toolTip,
    int left, int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    PlaceTwips(button, left, top, width, height);
    return button;
}

QGroupBox* FrameBox(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
    int height, bool boldCaption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    if (boldCaption) {
        QFont font = frame->font();
        font.setBold(true);
        frame->setFont(font);
    }
    PlaceTwips(frame, left, top, width, height);
    return frame;
}

void NormalFontChildren(QWidget* frame)
{
    // The normal font is the frame's parent's font, or a default QFont when the frame has no
    // parent.
    const QFont normal = frame->parentWidget() ? frame->parentWidget()->font() : QFont();
    // Only direct children whose font was never set explicitly take the normal font, so children
    // that inherited a bold caption font lose it.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(normal);
}

QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QLabel* LogoLabel(QWidget* parent, const QString& name, int pointSize)
{
    auto* logo = new QLabel(QStringLiteral("Tarvelo Suite 5"), parent);
    logo->setObjectName(name);
    logo->setAlignment(Qt::AlignCenter);
    QFont font = logo->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    logo->setFont(font);
    logo->setStyleSheet(QStringLiteral("QLabel { color: #1f4e79; }"));
    return logo;
}

} // namespace launcher
