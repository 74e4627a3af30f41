#pragma once
// The booking editor's window: the booking's head and a table of its lines (debit, credit, amount,
// amount in foreign currency, text, tax code). It closes on OK only when the draft passes its check.
// Placed where the caller put the editor's window (at the mouse), it stays fully on the screen.

#include <QDialog>

class QTableWidget;

namespace ui {
class QtFormWidget;
}

namespace suite {

struct BookingDraft;

class QtBookingDialog : public QDialog {
    Q_OBJECT
public:
    QtBookingDialog(BookingDraft& draft, QWidget* parent = nullptr);

    void accept() override;
    QTableWidget* lineTable() const { return m_lines; }
    // Reads head and lines into the draft; "" when they could be read, else the German reason.
    QString readInto(BookingDraft& draft) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addLine();
    void removeLine();

    BookingDraft& m_draft;
    ui::QtFormWidget* m_head;
    QTableWidget* m_lines;
};

} // namespace suite
