/*
 * Builds the status dialog: a bold heading, a list with one row per CRLF-separated line of the
 * report, a notice that stays hidden until a text is copied, and save and open buttons at the same
 * spot. ShowIt fills the list, puts the text on the clipboard, keeps it in msText, colours the
 * list green, raises the save button and runs the dialog modally. The save button asks m_chooser
 * for a file name and writes msText through TextFileWrite. The result is reported in a message box
 * titled with ProgramTitle.
 */
#include "service/frmServiceStatus.h"

#include "foundation/DateFunctions.h"
#include "foundation/TextFunctions.h"
#include "platform/Clock.h"
#include "platform/SwissFileDialog.h"
#include "service/ServiceForms.h"
#include "service/modTextStream.h"
#include "ui/MessageBox.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace service {

namespace {

constexpr int MinimumWidth = 8730;
constexpr int MinimumHeight = 5280;
constexpr int ListLeft = 240;
constexpr int ListTop = 720;
const QString ProgramTitle = QStringLiteral("tlx5v2");

QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

// DontConfirmOverwrite means the dialog asks nothing when the name exists; the later write passes
// overwrite=true, so such a file is replaced. Cancelling, or accepting with no file, yields "".
QString chooseWithFileDialog(QWidget* parent, const SaveFileRequest& request)
{
    QFileDialog dialog(parent, request.title, QString(), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    platform::useSwissFileColumns(dialog);
    dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

frmServiceStatus::frmServiceStatus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_chooser(chooseWithFileDialog)
{
    setObjectName(QStringLiteral("frmServiceStatus"));
    setWindowTitle(QStringLiteral("TLX5 -VidozezOvurazi Status"));
    setMinimumSize(SizeTwips(MinimumWidth, MinimumHeight));
    // The start size is widened to at least the minimum size, so it never opens below the limit.
    resize(SizeTwips(8655, 4305).expandedTo(minimumSize()));

    boldLabel(this, "Label3", QStringLiteral("Information"), RectTwips(240, 240, 5415, 255));
    // Both buttons share one place, and only the one raised last is visible; ShowIt raises the
    // save button and ReadIt raises the open button.
    m_open = CommandButton(this, "btnOpen", QStringLiteral("Öffnen"), 7200, 120);
    m_save = CommandButton(this, "btnSave", QStringLiteral("Speichern"), 7200, 120);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(RectTwips(ListLeft, ListTop, 8175, 2985));
    m_notice = boldLabel(this, "Label2",
        QStringLiteral("Obiger Text wurde in die Zwisachenablage kopiert und kann weiterverwendet werden!"),
        RectTwips(240, 3840, 8055, 255));
    // The notice takes the width its bold text needs, and the window is never narrower than that.
    m_notice->resize(std::max(m_notice->width(), m_notice->sizeHint().width()), m_notice->height());
    // The minimum width is the notice's right edge plus a 240-twip margin, so the widened notice
    // is never clipped.
    setMinimumWidth(std::max(minimumWidth(), m_notice->x() + m_notice->width() + TwipsX(240)));
    // Hidden until TextShow has copied a text.
    m_notice->hide();

    connect(m_save, &QPushButton::clicked, this, &frmServiceStatus::btnSave_Click);
}

void frmServiceStatus::ListFill(const QString& text)
{
    m_list->clear();
    // An empty text leaves the list empty; splitting "" would otherwise give one empty row.
    if (text.isEmpty())
        return;
    // Only CRLF splits rows: "a\r\nb" gives two rows, while a lone LF stays inside its row.
    m_list->addItems(text.split(QStringLiteral("\r\n")));
}

void frmServiceStatus::TextShow(const QString& text)
{
    ListFill(text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    m_notice->show();
    // Kept for btnSave_Click, which writes this exact text rather than the list rows.
    msText = text;
}

void frmServiceStatus::ShowIt(const QString& text)
{
    TextShow(text);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background-color: rgb(0, 255, 0); color: black; }"));
    m_save->raise();
    // Blocks until the dialog is closed.
    exec();
}

void frmServiceStatus::ReadIt()
{
    m_open->raise();
    exec();
}

void frmServiceStatus::btnSave_Click()
{
    SaveFileRequest request;
    request.title = QStringLiteral("Status-Ini-Datei erstellen");
    request.filter = QStringLiteral("Ini-Dateien (*.ini);;Alle (*.*)");
    // The proposed name is the current date stamp with its spaces turned into hyphens, followed by
    // the fixed suffix.
    request.proposedName = foundation::StrReplace(foundation::DateStamp(platform::clock().now()), QStringLiteral(" "),
                               QStringLiteral("-"))
        + QStringLiteral("-ZiZezaze.ini");
    const QString fileName = m_chooser(this, request);
    // Nothing is written when the dialog was cancelled or no text has been shown yet.
    if (fileName.isEmpty() || msText.isEmpty())
        return;
    // An empty charset writes ANSI text without a mark, and overwrite=true replaces a file chosen
    // again.
    const QString failure = TextFileWrite(fileName, msText, QString(), true);
    if (failure.isEmpty())
        ui::MsgBox(QStringLiteral("VidozezOvurazi Ini-Datei geschrieben\r\n") + fileName, ui::style::Information,
            ProgramTitle);
    else
        ui::MsgBox(failure, ui::style::Critical, ProgramTitle);
}

void frmServiceStatus::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The list keeps a 420-twip right margin and leaves 1000 twips below it for the notice, which
    // follows 120 twips under the list. The save button is right-aligned with the list, and the
    // open button takes the same position.
    const int listWidth = std::max(0, width() - TwipsX(ListLeft) - TwipsX(420));
    const int listHeight = std::max(0, height() - TwipsY(ListTop) - TwipsY(1000));
    m_list->resize(listWidth, listHeight);
    m_notice->move(m_notice->x(), m_list->y() + listHeight + TwipsY(120));
    m_save->move(m_list->x() + listWidth - m_save->width(), m_save->y());
    m_open->move(m_save->pos());
}

}  // namespace service
