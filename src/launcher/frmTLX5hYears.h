#pragma once
// frmTLX5hYears ("TLX5 - Geschäftsjahre"): the modal chooser of one business year of the open
// Finance database's client, newest first, the open year highlighted. Created for one choice:
// Choose, then SelectedFile.
//
// "Auswählen" (its button, Esc or a double-click in the list) gives the full path of the highlighted
// year's file in the open database's folder with the extension ".tdb5f"; "Abbrechen" and the close
// box give "". With no Finance database open Choose shows nothing.

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace launcher {

class frmTLX5hYears : public QDialog {
    Q_OBJECT

public:
    explicit frmTLX5hYears(QWidget* parent = nullptr);

    void Choose();
    // The chosen year's full path; "" when nothing was chosen.
    const QString& SelectedFile() const { return m_selectedFile; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    void chooseSelected();
    void cancel();

    QString m_selectedFile;
    QString m_databaseName;
    QTreeWidget* ListView1 = nullptr;
    QWidget* fraAction = nullptr;
    QPushButton* btnQuit = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace launcher
