/*
 * Turns a VAT line's code into its box number, three-character text and caption, and sets the page
 * layout shared by the VAT sheets. VatCodeText and VatLineCaption both go through VatCodeNumber,
 * so each of them reads the finance engine's year begin.
 */
#include "views/finance/modVat2New.h"

#include "core/Globals.h"
#include "foundation/TextFunctions.h"
#include "foundation/XLUtils.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"

namespace views {

long VatCodeNumber(const QString& Code)
{
    const QString rest = foundation::StrMidPad(Code, 7);
    bool ok = false;
    // Trimming lets a padded number parse; a rest that is not a number leaves ok false and gives
    // box 0 in every year.
    const long number = rest.trimmed().toLong(&ok);
    if (!ok)
        return 0;
    // Earlier years keep the number as read; from the cutoff on, only the listed numbers move,
    // e.g. 310 becomes 311 while 311 becomes 312, and 305 stays 305.
    if (value::Required(core::goFinanceEngine).YearBegin() < value::Date::fromYmd(2018, 1, 1))
        return number;
    switch (number) {
    case 300: return 301;
    case 301: return 302;
    case 310: return 311;
    case 311: return 312;
    case 320: return 321;
    case 321: return 322;
    case 330: return 331;
    case 331: return 332;
    case 340: return 341;
    case 341: return 342;
    case 380: return 381;
    case 381: return 382;
    default: return number;
    }
}

QString VatCodeText(const QString& Code)
{
    return foundation::StrNumPad(std::int32_t(VatCodeNumber(Code)), 3, QString());
}

QString VatLineCaption(const QString& Code, const QString& Caption)
{
    return VatCodeText(Code) + QLatin1Char(' ') + Caption;
}

void VatPageSetup(xl::Worksheet& sheet, int orientation)
{
    xl::PageSetup& page = sheet.PageSetup();
    page.setOrientation(orientation);
    page.setTopMargin(foundation::CmToPoints(2));
    page.setBottomMargin(foundation::CmToPoints(2));
    page.setLeftMargin(foundation::CmToPoints(2));
    page.setRightMargin(foundation::CmToPoints(1));
    page.setHeaderMargin(foundation::CmToPoints(0.8f));
    page.setFooterMargin(foundation::CmToPoints(0.8f));
    // &P and &N are the sheet's page number and page count in the footer, &"Tahoma" the font and
    // &08 its size.
    page.setRightFooter(QStringLiteral("&\"Tahoma\"&08 Seite &P von &N"));
}

} // namespace views
