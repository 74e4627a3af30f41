/*
 * Builds a four-tab dialog over one worksheet's page setup: the constructor makes each tab's
 * widgets, then fill() copies the sheet's setup into them. On OK, accept() checks the header and
 * footer lengths and builds the new setup with edited(). Only when both steps succeed does it
 * assign the setup to the sheet and mark the sheet changed. The setup holds margins in points,
 * which the dialog shows in centimetres; paper sizes travel as the combo box's item data.
 */
#include "host/PageSetupDialog.h"

#include "host/SheetPages.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace host {

namespace {

// There are 72 points to an inch and 2.54 cm to an inch, so 1 cm is about 28.35 points; 2 cm is
// about 56.69 points.
constexpr double PointsPerCm = 72.0 / 2.54;

struct PaperChoice {
    const char* name;
    int code;
};

// Each entry's code is stored as its combo box item's data, so fill() finds the sheet's PaperSize
// with findData() and edited() reads it back with currentData().
constexpr PaperChoice PaperChoices[] = {{"A4", xl::xlPaperA4}, {"A3", xl::xlPaperA3}, {"A5", xl::xlPaperA5},
    {"B5", 13}, {"Letter", xl::xlPaperLetter}, {"Legal", 5}};

QSpinBox* pagesBox(const char* name)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 999);
    // The value 0 is shown as "offen" in place of a page count; edited() writes it as false rather
    // than 0.
    box->setSpecialValueText(QStringLiteral("offen"));
    return box;
}

}  // namespace

PageSetupDialog::PageSetupDialog(xl::Worksheet& sheet, QWidget* parent)
    : QDialog(parent)
    , m_sheet(sheet)
{
    setWindowTitle(QStringLiteral("Seite einrichten: ") + sheet.Name());
    auto* tabs = new QTabWidget;
    tabs->addTab(paperTab(), QStringLiteral("Papierformat"));
    tabs->addTab(marginsTab(), QStringLiteral("Seitenränder"));
    tabs->addTab(headerTab(), QStringLiteral("Kopfzeile/Fusszeile"));
    tabs->addTab(sheetTab(), QStringLiteral("Blatt"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PageSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageSetupDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs);
    column->addWidget(buttons);
    // The setup is filled in only after every tab is built, since fill() writes into the widgets
    // of all four tabs.
    fill(sheet.PageSetup());
}

QWidget* PageSetupDialog::paperTab()
{
    auto* tab = new QWidget;
    auto* orientation = new QGroupBox(QStringLiteral("Ausrichtung"));
    m_portrait = new QRadioButton(QStringLiteral("&Hochformat"));
    m_landscape = new QRadioButton(QStringLiteral("&Querformat"));
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    orientationRow->addStretch();

    auto* scaling = new QGroupBox(QStringLiteral("Skalierung"));
    m_zoomChosen = new QRadioButton(QStringLiteral("&Verkleinern/Vergrössern auf:"));
    m_fitChosen = new QRadioButton(QStringLiteral("&Anpassen an:"));
    m_fitChosen->setObjectName(QStringLiteral("fit"));
    m_zoom = new QSpinBox;
    m_zoom->setObjectName(QStringLiteral("zoom"));
    // The zoom box accepts 10 to 400 percent; values outside that range are clamped by the spin
    // box.
    m_zoom->setRange(10, 400);
    m_zoom->setSuffix(QStringLiteral(" % der normalen Grösse"));
    m_wide = pagesBox("wide");
    m_tall = pagesBox("tall");
    auto* grid = new QGridLayout(scaling);
    grid->addWidget(m_zoomChosen, 0, 0);
    grid->addWidget(m_zoom, 0, 1, 1, 2);
    grid->addWidget(m_fitChosen, 1, 0);
    grid->addWidget(m_wide, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Seite(n) breit")), 1, 2);
    grid->addWidget(m_tall, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Seite(n) hoch")), 2, 2);

    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("paper"));
    for (const PaperChoice& paper : PaperChoices)
        m_paper->addItem(QString::fromLatin1(paper.name), paper.code);
    auto* paperRow = new QFormLayout;
    paperRow->addRow(QStringLiteral("&Papierformat:"), m_paper);

    auto* column = new QVBoxLayout(tab);
    column->addWidget(orientation);
    column->addWidget(scaling);
    column->addLayout(paperRow);
    column->addStretch();
    return tab;
}

QWidget* PageSetupDialog::marginsTab()
{
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    static const char* const Names[6] = {"&Links:", "&Rechts:", "&Oben:", "&Unten:", "&Kopfzeile:", "&Fusszeile:"};
    static const char* const Keys[6] = {"left", "right", "top", "bottom", "header", "footer"};
    // Names, Keys and m_margins share one order (left, right, top, bottom, header, footer), which
    // fill() and edited() rely on when they index the margins.
    for (int i = 0; i < 6; ++i) {
        m_margins[i] = new QDoubleSpinBox;
        m_margins[i]->setObjectName(QLatin1String(Keys[i]));
        // Margins can be 0 to 20 cm, shown with two decimals and stepped by 0.1 cm.
        m_margins[i]->setRange(0, 20);
        m_margins[i]->setDecimals(2);
        m_margins[i]->setSingleStep(0.1);
        m_margins[i]->setSuffix(QStringLiteral(" cm"));
        form->addRow(QString::fromUtf8(Names[i]), m_margins[i]);
    }
    return tab;
}

QWidget* PageSetupDialog::headerTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    static const char* const Sections[3] = {"Links", "Mitte", "Rechts"};
    static const char* const Keys[6]
        = {"leftHeader", "centerHeader", "rightHeader", "leftFooter", "centerFooter", "rightFooter"};
    grid->addWidget(new QLabel(QStringLiteral("Kopfzeile")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fusszeile")), 0, 2);
    for (int i = 0; i < 6; ++i) {
        m_texts[i] = new QLineEdit;
        m_texts[i]->setObjectName(QLatin1String(Keys[i]));
        m_texts[i]->setMinimumWidth(180);
        // Headers take column 1 and footers column 2, with the sections in rows 1 to 3; for
        // example, i = 4 (the centre footer) lands in row 2, column 2.
        grid->addWidget(m_texts[i], 1 + i % 3, 1 + i / 3);
    }
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(QString::fromLatin1(Sections[i]) + u':'), 1 + i, 0);
    auto* codes = new QLabel;
    // Plain text format keeps the "&" sequences from being read as rich-text markup.
    codes->setTextFormat(Qt::PlainText);
    codes->setText(QStringLiteral(
        "&P Seite, &N Seitenzahl, &D Datum, &T Zeit, &A Blatt, &F Mappe, &B fett, &I kursiv, && ein &"));
    codes->setWordWrap(true);
    grid->addWidget(codes, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    return tab;
}

QWidget* PageSetupDialog::sheetTab()
{
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    m_titleRows = new QLineEdit;
    m_titleRows->setObjectName(QStringLiteral("titleRows"));
    m_titleRows->setPlaceholderText(QStringLiteral("$1:$3"));
    m_titleColumns = new QLineEdit;
    m_titleColumns->setObjectName(QStringLiteral("titleColumns"));
    m_titleColumns->setPlaceholderText(QStringLiteral("$A:$B"));
    form->addRow(QStringLiteral("Wiederholungs&zeilen oben:"), m_titleRows);
    form->addRow(QStringLiteral("Wiederholungs&spalten links:"), m_titleColumns);
    return tab;
}

void PageSetupDialog::fill(const xl::PageSetup& setup)
{
    // findData() returns -1 when no item's data equals the sheet's paper code.
    const int paper = m_paper->findData(setup.PaperSize());
    if (paper >= 0) {
        m_paper->setCurrentIndex(paper);
    } else {
        // A paper the list does not offer stays as it is unless the user chooses another.
        m_paper->addItem(QStringLiteral("Papier %1").arg(setup.PaperSize()), setup.PaperSize());
        m_paper->setCurrentIndex(m_paper->count() - 1);
    }
    (setup.Orientation() == xl::xlLandscape ? m_landscape : m_portrait)->setChecked(true);
    (setup.zoomPercent() > 0 ? m_zoomChosen : m_fitChosen)->setChecked(true);
    // While the setup fits to pages, the zoom box still starts at 100, so switching to zoom begins
    // at normal size.
    m_zoom->setValue(setup.zoomPercent() > 0 ? setup.zoomPercent() : 100);
    m_wide->setValue(setup.fitWide());
    m_tall->setValue(setup.fitTall());
    const double margins[6] = {setup.LeftMargin(), setup.RightMargin(), setup.TopMargin(), setup.BottomMargin(),
        setup.HeaderMargin(), setup.FooterMargin()};
    for (int i = 0; i < 6; ++i)
        m_margins[i]->setValue(margins[i] / PointsPerCm);
    const QString texts[6] = {setup.LeftHeader(), setup.CenterHeader(), setup.RightHeader(), setup.LeftFooter(),
        setup.CenterFooter(), setup.RightFooter()};
    for (int i = 0; i < 6; ++i)
        m_texts[i]->setText(texts[i]);
    m_titleRows->setText(setup.PrintTitleRows());
    m_titleColumns->setText(setup.PrintTitleColumns());
}

xl::PageSetup PageSetupDialog::edited() const
{
    // Starting from the sheet's current setup keeps every property the dialog does not show. In
    // zoom mode this also keeps the fit-to-pages values the sheet already had.
    xl::PageSetup setup = m_sheet.PageSetup();
    setup.setPaperSize(m_paper->currentData().toInt());
    setup.setOrientation(m_landscape->isChecked() ? xl::xlLandscape : xl::xlPortrait);
    if (m_zoomChosen->isChecked()) {
        setup.setZoom(value::Variant(std::int32_t(m_zoom->value())));
    } else {
        // Zoom is set to false to choose fitting to pages; each direction then gets its page
        // count, or false when its box shows "offen".
        setup.setZoom(false);
        const auto pages = [](const QSpinBox* box) {
            return box->value() > 0 ? value::Variant(std::int32_t(box->value())) : value::Variant(false);
        };
        setup.setFitToPagesWide(pages(m_wide));
        setup.setFitToPagesTall(pages(m_tall));
    }
    // Each margin is converted back from centimetres to points, in the same order as fill() reads
    // them.
    setup.setLeftMargin(m_margins[0]->value() * PointsPerCm);
    setup.setRightMargin(m_margins[1]->value() * PointsPerCm);
    setup.setTopMargin(m_margins[2]->value() * PointsPerCm);
    setup.setBottomMargin(m_margins[3]->value() * PointsPerCm);
    setup.setHeaderMargin(m_margins[4]->value() * PointsPerCm);
    setup.setFooterMargin(m_margins[5]->value() * PointsPerCm);
    setup.setLeftHeader(m_texts[0]->text());
    setup.setCenterHeader(m_texts[1]->text());
    setup.setRightHeader(m_texts[2]->text());
    setup.setLeftFooter(m_texts[3]->text());
    setup.setCenterFooter(m_texts[4]->text());
    setup.setRightFooter(m_texts[5]->text());
    setup.setPrintTitleRows(m_titleRows->text());
    setup.setPrintTitleColumns(m_titleColumns->text());
    return setup;
}

void PageSetupDialog::accept()
{
    // A header or footer longer than a saved workbook holds is refused here, where it is typed.
    for (int first : {0, 3}) {
        const int length = xl::PageSetup::headerFooterLength(
            m_texts[first]->text(), m_texts[first + 1]->text(), m_texts[first + 2]->text());
        if (length > xl::PageSetup::MaxHeaderFooterLength) {
            ui::MsgBox(QStringLiteral("Die %1 ist mit %2 Zeichen zu lang: eine Arbeitsmappe fasst höchstens %3. "
                                      "Kürzen Sie ihre Texte.")
                           .arg(first == 0 ? QStringLiteral("Kopfzeile") : QStringLiteral("Fusszeile"))
                           .arg(length)
                           .arg(xl::PageSetup::MaxHeaderFooterLength),
                ui::style::Exclamation, QStringLiteral("Seite einrichten"));
            // Focus moves to the left section of the part that is too long, and returning before
            // QDialog::accept() keeps the dialog open.
            m_texts[first]->setFocus();
            return;
        }
    }
    xl::PageSetup setup;
    try {
        // edited() throws for print titles that do not read; it runs before anything is written,
        // so a refusal leaves the sheet untouched.
        setup = edited();
    } catch (const value::Error&) {
        ui::MsgBox(QStringLiteral("Wiederholungszeilen und -spalten sind ganze Zeilen wie $1:$3 oder ganze Spalten "
                                  "wie $A:$B."),
            ui::style::Exclamation, QStringLiteral("Seite einrichten"));
        return;
    }
    m_sheet.PageSetup() = setup;
    // Assigning the page setup alone does not mark the workbook as changed; markChanged() does
    // that, so the new setup is saved with the file.
    m_sheet.markChanged();
    QDialog::accept();
}

}  // namespace host
