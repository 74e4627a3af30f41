#include "host/PrintPreviewDialog.h"

#include "host/PageSetupDialog.h"
#include "host/SheetPages.h"
#include "value/Format.h"
#include "xl/Worksheet.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace host {

namespace {

constexpr int Dpi = 96;
// The grey seen around a fitted page, in pixels on each side.
constexpr int Border = 8;
const int Percentages[] = {25, 50, 75, 100, 150, 200, 300};

QImage atPrintResolution(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
    return image;
}

QPushButton* plainButton(const QString& caption)
{
    auto* button = new QPushButton(caption);
    // Enter in the page number box goes to the page, not to a button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(xl::Worksheet& sheet, QWidget* parent)
    : QDialog(parent)
    , m_sheet(sheet)
    , m_device(atPrintResolution(QSize(1, 1)))
    , m_scroll(new QScrollArea)
    , m_picture(new QLabel)
    , m_number(new QSpinBox)
    , m_count(new QLabel)
    , m_zoomList(new QComboBox)
    , m_previous(plainButton(QStringLiteral("&Vorherige Seite")))
    , m_next(plainButton(QStringLiteral("&Nächste Seite")))
{
    setWindowTitle(QStringLiteral("Seitenansicht: ") + sheet.Name());
    auto* setup = plainButton(QStringLiteral("Seite ein&richten..."));
    auto* print = plainButton(QStringLiteral("&Drucken..."));
    auto* close = plainButton(QStringLiteral("&Schliessen"));
    auto* numberLabel = new QLabel(QStringLiteral("S&eite"));
    numberLabel->setBuddy(m_number);
    m_number->setKeyboardTracking(false);  // "6927" goes to page 6,927, not through 6, 69 and 692
    m_number->setAlignment(Qt::AlignRight);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom"));
    zoomLabel->setBuddy(m_zoomList);
    m_zoomList->addItem(QStringLiteral("Ganze Seite"), FitPage);
    m_zoomList->addItem(QStringLiteral("Seitenbreite"), FitWidth);
    for (const int percent : Percentages)
        m_zoomList->addItem(QStringLiteral("%1 %").arg(percent), percent);
    auto* buttons = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_next),
             static_cast<QWidget*>(numberLabel), static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_count),
             static_cast<QWidget*>(zoomLabel), static_cast<QWidget*>(m_zoomList)})
        buttons->addWidget(widget);
    buttons->insertSpacing(5, 16);
    buttons->addStretch(1);
    for (QWidget* widget : {setup, print, close})
        buttons->addWidget(widget);
    m_scroll->setWidget(m_picture);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->installEventFilter(this);
    // The keys turn the pages wherever the focus is but in the page number box, where Home and End
    // edit the number: the page buttons, disabled on the first and last page, do not pass the focus there.
    m_previous->setFocusPolicy(Qt::NoFocus);
    m_next->setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(m_scroll, 1);
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_number, &QSpinBox::valueChanged, this, [this](int number) { showPage(number - 1); });
    connect(m_zoomList, &QComboBox::currentIndexChanged, this, &PrintPreviewDialog::applyZoom);
    connect(setup, &QPushButton::clicked, this, &PrintPreviewDialog::editPageSetup);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Window shortcuts: they reach the dialog before the scroll area scrolls with them.
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
        addKey(QKeySequence(key), [this, key] { turnPage(key); });
    addKey(QKeySequence(QKeySequence::ZoomIn), [this] { stepZoom(1); });
    addKey(QKeySequence(QKeySequence::ZoomOut), [this] { stepZoom(-1); });

    // Over the screen's free area: a landscape page and a portrait one both fit whole.
    const QScreen* screen = parent ? parent->screen() : this->screen();
    setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    layOut();
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

void PrintPreviewDialog::addKey(const QKeySequence& key, const std::function<void()>& action)
{
    auto* shortcut = new QAction(this);
    shortcut->setShortcut(key);
    connect(shortcut, &QAction::triggered, this, action);
    addAction(shortcut);
}

int PrintPreviewDialog::pageCount() const
{
    return m_pages->count();
}

QSize PrintPreviewDialog::shownPageSize() const
{
    return m_picture->size();
}

QSize PrintPreviewDialog::viewSize() const
{
    return m_scroll->maximumViewportSize();
}

bool PrintPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize && m_zoomList->currentData().toInt() < 0)
        applyZoom();
    // The scroll area takes Home and End before the window's shortcuts see them.
    if (watched == m_scroll && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && turnPage(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window opens with the focus on the page, not in the page number box.
    m_scroll->setFocus();
}

bool PrintPreviewDialog::turnPage(int key)
{
    switch (key) {
    case Qt::Key_PageDown: showPage(m_page + 1); return true;
    case Qt::Key_PageUp: showPage(m_page - 1); return true;
    case Qt::Key_Home: showPage(0); return true;
    case Qt::Key_End: showPage(pageCount() - 1); return true;
    default: return false;
    }
}

void PrintPreviewDialog::layOut()
{
    m_pages = std::make_unique<SheetPages>(m_sheet, SheetPages::layoutOf(m_sheet), m_device);
    {
        const QSignalBlocker quiet(m_number);
        m_number->setRange(1, std::max(pageCount(), 1));
    }
    m_count->setText(QStringLiteral("von ") + value::GroupedNumber(pageCount()));
    showPage(std::min(m_page, pageCount() - 1));
    applyZoom();
}

void PrintPreviewDialog::showPage(int page)
{
    m_page = std::clamp(page, 0, std::max(pageCount() - 1, 0));
    m_image = atPrintResolution(m_pages->layout().fullRectPixels(Dpi).size());
    m_image.fill(Qt::white);
    {
        QPainter painter(&m_image);
        m_pages->paint(painter, m_page);
    }
    {
        const QSignalBlocker quiet(m_number);
        m_number->setValue(m_page + 1);
    }
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
    showScaled();
}

void PrintPreviewDialog::applyZoom()
{
    const int choice = m_zoomList->currentData().toInt();
    const QSizeF page = m_image.size();
    const QSize room = m_scroll->maximumViewportSize() - QSize(2 * Border, 2 * Border);
    if (choice == FitPage) {
        m_zoom = std::min(room.width() / page.width(), room.height() / page.height());
    } else if (choice == FitWidth) {
        // The page is taller than the view: the vertical scroll bar takes its part of the width.
        const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        m_zoom = (room.width() - bar) / page.width();
    } else {
        m_zoom = choice / 100.0;
    }
    m_zoom = std::max(m_zoom, 0.05);
    showScaled();
}

void PrintPreviewDialog::stepZoom(int direction)
{
    // The next percentage above or below the scale shown, whichever choice it came from.
    const int shown = int(std::lround(m_zoom * 100));
    int index = -1;
    for (int i = 0; i < m_zoomList->count(); ++i) {
        const int percent = m_zoomList->itemData(i).toInt();
        if (percent > 0 && (direction > 0 ? percent > shown : percent < shown)
            && (index < 0 || direction < 0))
            index = i;
    }
    if (index >= 0)
        m_zoomList->setCurrentIndex(index);
}

void PrintPreviewDialog::showScaled()
{
    const QSize size(int(std::lround(m_image.width() * m_zoom)), int(std::lround(m_image.height() * m_zoom)));
    // Painted at the scale shown, so that text stays sharp when enlarged.
    QImage shown = atPrintResolution(size);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(m_zoom, m_zoom);
        m_pages->paint(painter, m_page);
    }
    m_picture->setPixmap(QPixmap::fromImage(shown));
    m_picture->resize(size);
}

void PrintPreviewDialog::editPageSetup()
{
    PageSetupDialog dialog(m_sheet, this);
    if (dialog.exec() == QDialog::Accepted)
        layOut();
}

}  // namespace host
