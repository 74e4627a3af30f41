#include "host/PrintPreviewDialog.h"

#include "host/PageSetupDialog.h"
#include "host/SheetPages.h"
#include "xl/Worksheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace host {

namespace {

constexpr int Dpi = 96;

QImage atPrintResolution(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(Dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(Dpi / 0.0254)));
    return image;
}

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(xl::Worksheet& sheet, QWidget* parent)
    : QDialog(parent)
    , m_sheet(sheet)
    , m_device(atPrintResolution(QSize(1, 1)))
    , m_picture(new QLabel)
    , m_position(new QLabel)
    , m_previous(new QPushButton(QStringLiteral("&Vorherige Seite")))
    , m_next(new QPushButton(QStringLiteral("&Nächste Seite")))
{
    setWindowTitle(QStringLiteral("Seitenansicht: ") + sheet.Name());
    auto* setup = new QPushButton(QStringLiteral("Seite ein&richten..."));
    auto* print = new QPushButton(QStringLiteral("&Drucken..."));
    auto* close = new QPushButton(QStringLiteral("&Schliessen"));
    auto* buttons = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_next),
             static_cast<QWidget*>(m_position), static_cast<QWidget*>(setup), static_cast<QWidget*>(print),
             static_cast<QWidget*>(close)})
        buttons->addWidget(widget);
    buttons->insertStretch(3);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_picture);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(scroll, 1);
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(setup, &QPushButton::clicked, this, &PrintPreviewDialog::editPageSetup);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 1000);
    layOut();
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

int PrintPreviewDialog::pageCount() const
{
    return m_pages->count();
}

void PrintPreviewDialog::layOut()
{
    m_pages = std::make_unique<SheetPages>(m_sheet, SheetPages::layoutOf(m_sheet), m_device);
    showPage(std::min(m_page, pageCount() - 1));
}

void PrintPreviewDialog::showPage(int page)
{
    m_page = std::clamp(page, 0, pageCount() - 1);
    m_image = atPrintResolution(m_pages->layout().fullRectPixels(Dpi).size());
    m_image.fill(Qt::white);
    {
        QPainter painter(&m_image);
        m_pages->paint(painter, m_page);
    }
    m_picture->setPixmap(QPixmap::fromImage(m_image));
    m_picture->adjustSize();
    m_position->setText(QStringLiteral("Seite %1 von %2").arg(m_page + 1).arg(pageCount()));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
}

void PrintPreviewDialog::editPageSetup()
{
    PageSetupDialog dialog(m_sheet, this);
    if (dialog.exec() == QDialog::Accepted)
        layOut();
}

}  // namespace host
