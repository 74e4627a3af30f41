#pragma once
// "Seite einrichten": the page setup of a worksheet as the user edits it, on four tabs: paper
// (format, orientation, scaling to a percentage or to N pages wide by M tall), margins in cm, header
// and footer (three sections each, with the codes &P, &N, &D, &T, &A, &F) and the print titles.
// OK writes it into the sheet's page setup (the workbook then counts as changed, and the file saves
// it); print titles that are not whole rows ("$1:$3") or columns ("$A:$B") are refused with a
// message and the dialog stays open.

#include "xl/PageSetup.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace xl {
class Worksheet;
}

namespace host {

class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    PageSetupDialog(xl::Worksheet& sheet, QWidget* parent = nullptr);

    // The page setup as the dialog's fields have it; value::Error 1004 for print titles that do not read.
    xl::PageSetup edited() const;
    void accept() override;

private:
    QWidget* paperTab();
    QWidget* marginsTab();
    QWidget* headerTab();
    QWidget* sheetTab();
    void fill(const xl::PageSetup& setup);

    xl::Worksheet& m_sheet;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QRadioButton* m_zoomChosen;
    QRadioButton* m_fitChosen;
    QSpinBox* m_zoom;
    QSpinBox* m_wide;
    QSpinBox* m_tall;
    QDoubleSpinBox* m_margins[6];  // left, right, top, bottom, header, footer
    QLineEdit* m_texts[6];         // header left, centre, right, footer left, centre, right
    QLineEdit* m_titleRows;
    QLineEdit* m_titleColumns;
};

}  // namespace host
