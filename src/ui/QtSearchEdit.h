#pragma once
// The editor of a Search field: a line for the search text above the list of rows the form's owner
// found for it. Keys in the line go to the owner first (Down or PgDn may move into the list); Up on
// the first row or with Ctrl goes back to the line; Enter or a double-click takes the current row;
// Esc is the owner's (it does not close the window).

#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;

namespace ui {

struct FormField;

class QtSearchEdit : public QWidget {
    Q_OBJECT
public:
    explicit QtSearchEdit(QWidget* parent = nullptr);

    // What the user does; key answers true when the focus should move into the list.
    std::function<void(const QString& text)> edited;
    std::function<void(int row)> currentChosen;
    std::function<void()> taken;
    std::function<bool(int keyCode, int shift)> key;

    // Shows the field's text, rows, current row and whether the rows show, firing nothing.
    void showField(const FormField& field);
    QLineEdit* line() const { return m_line; }
    QListWidget* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_line;
    QListWidget* m_list;
};

} // namespace ui
