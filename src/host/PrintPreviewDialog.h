#pragma once
// "Seitenansicht": the printed pages of a worksheet one at a time, as SheetPages lays them out for
// the sheet's page setup. Only the page shown is painted, so a sheet of thousands of pages opens at
// once. "Seite einrichten..." edits the page setup (PageSetupDialog) and lays the pages out anew;
// "Drucken..." closes the view with Accepted (the caller then prints), "Schliessen" with Rejected.

#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;
class QPushButton;

namespace xl {
class Worksheet;
}

namespace host {

class SheetPages;

class PrintPreviewDialog : public QDialog {
    Q_OBJECT

public:
    PrintPreviewDialog(xl::Worksheet& sheet, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    int pageCount() const;
    int page() const { return m_page; }  // from 0
    void showPage(int page);
    // The page shown, at the print's resolution.
    const QImage& pageImage() const { return m_image; }

private:
    void layOut();
    void editPageSetup();

    xl::Worksheet& m_sheet;
    QImage m_device;  // the resolution the pages are laid out at
    std::unique_ptr<SheetPages> m_pages;
    int m_page = 0;
    QImage m_image;
    QLabel* m_picture;
    QLabel* m_position;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace host
