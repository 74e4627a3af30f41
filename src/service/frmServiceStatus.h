#pragma once
// The status window: the status report line by line on a green list, copied to the clipboard when it
// is shown; "Speichern" writes it as a status file (ANSI text) under a name chosen in a save dialog,
// proposed as yyyymmdd-hhnnss-ZiZezaze.ini. A failed write is shown with its failure text.

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace service {

struct SaveFileRequest {
    QString title;
    QString filter;  // in the file dialog's form: "Ini-Dateien (*.ini);;Alle (*.*)"
    QString proposedName;
};

class frmServiceStatus : public QDialog {
    Q_OBJECT
public:
    // The chosen file name, or "" when the dialog was cancelled.
    using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;

    explicit frmServiceStatus(QWidget* parent = nullptr);

    // Shows the text, copies it to the clipboard and shows the window modally until it is closed.
    void ShowIt(const QString& text);
    // Shows the window modally with an empty list and "Öffnen" in front of "Speichern".
    void ReadIt();
    // Replaces the save dialog (a Qt file dialog unless set).
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooser = std::move(chooser); }

    QListWidget* List1() const { return m_list; }
    QLabel* Label2() const { return m_notice; }
    QPushButton* btnSave() const { return m_save; }
    QPushButton* btnOpen() const { return m_open; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ListFill(const QString& text);
    void TextShow(const QString& text);
    void btnSave_Click();

    QString msText;
    SaveFileChooser m_chooser;
    QListWidget* m_list;
    QLabel* m_notice;
    QPushButton* m_save;
    QPushButton* m_open;
};

}  // namespace service
