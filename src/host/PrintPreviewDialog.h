#pragma once
// "Seitenansicht": the printed pages of a worksheet one at a time, as SheetPages lays them out for
// the sheet's page setup. Only the page shown is painted, so a sheet of thousands of pages opens at
// once. The window opens over the screen's free area with the whole page in view; the zoom list
// fits the whole page or the page width or scales by a percentage (Ctrl+Plus, Ctrl+Minus step it).
// PgUp/PgDn, Home/End and the page number box move between pages.
// "Seite einrichten..." edits the page setup (PageSetupDialog) and lays the pages out anew;
// "Drucken..." closes the view with Accepted (the caller then prints), "Schliessen" with Rejected.

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace xl {
class Worksheet;
}

namespace host {

class SheetPages;

class PrintPreviewDialog : public QDialog {
    Q_OBJECT

public:
    // The zoom list's entries: the two fits first, then the percentages.
    static constexpr int FitPage = -1;
    static constexpr int FitWidth = -2;

    PrintPreviewDialog(xl::Worksheet& sheet, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    int pageCount() const;
    int page() const { return m_page; }  // from 0
    void showPage(int page);
    // The page shown, at the print's resolution.
    const QImage& pageImage() const { return m_image; }
    // The scale the page is shown at (1: the print's resolution) and its size on screen.
    double zoom() const { return m_zoom; }
    QSize shownPageSize() const;
    // The scroll area's room for the page.
    QSize viewSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void editPageSetup();
    void addKey(const QKeySequence& key, const std::function<void()>& action);
    // PgDn, PgUp, Home, End: the next, previous, first, last page; false for other keys.
    bool turnPage(int key);
    void stepZoom(int direction);
    // The zoom list's choice applied to the page's size and the view's room.
    void applyZoom();
    void showScaled();

    xl::Worksheet& m_sheet;
    QImage m_device;  // the resolution the pages are laid out at
    std::unique_ptr<SheetPages> m_pages;
    int m_page = 0;
    double m_zoom = 1;
    QImage m_image;
    QScrollArea* m_scroll;
    QLabel* m_picture;
    QSpinBox* m_number;
    QLabel* m_count;
    QComboBox* m_zoomList;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace host
