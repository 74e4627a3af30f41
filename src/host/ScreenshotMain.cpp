// tlx5_screenshot: a picture of the host's window after the add-in opened a database of the suite
// folder and ran the given commands, with scripted services and no display needed.
// With --during MS the picture is taken that many milliseconds after the commands began, while they
// run (the window repaints whenever the add-in lets it process events). --answers gives the dialogs'
// answers as a run script does ({"BalanceEvolutionDialog": {"Account": "1020"}}); --select-chart
// selects the first chart of the active sheet at the end, as a click would; --size sets the
// window's size (1400x760 unless given). With --page-setup the picture is of the "Seite einrichten"
// dialog of the active sheet instead, on its tab of that number (from 0); with --preview of the
// "Seitenansicht" of the active sheet (over the screen's free area), on page --page (from 1); with
// --form KIND of the form of that name as its window shows it when a command opens it, after the
// answers given for it (the command then sees it cancelled).
//   tlx5_screenshot --suite ORDNER --database NAME --png DATEI [--during MS] [--answers JSON]
//                   [--select-chart] [--size BxH] [--page-setup TAB | --preview [--page N] | --form NAME]
//                   [BEFEHL ...]

#include "host/GuiHost.h"
#include "host/HostSession.h"
#include "host/DesktopIdentity.h"
#include "host/PageSetupDialog.h"
#include "host/PrintPreviewDialog.h"
#include "host/ScriptedHostServices.h"
#include "host/SpreadsheetWindow.h"
#include "ui/DialogForm.h"
#include "ui/FormUi.h"
#include "ui/QtFormDialog.h"
#include "xl/Application.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

// Forms go to the scripted answers; the one of `kind` is shown with them in its Qt window, pictured
// and cancelled.
class PicturedForm : public ui::FormUi {
public:
    PicturedForm(ui::FormUi& scripted, QString kind, QString png, QWidget* parent)
        : m_scripted(scripted)
        , m_kind(std::move(kind))
        , m_png(std::move(png))
        , m_parent(parent)
    {
        ui::setFormUi(this);
    }
    ~PicturedForm() override { ui::setFormUi(&m_scripted); }
    PicturedForm(const PicturedForm&) = delete;
    PicturedForm& operator=(const PicturedForm&) = delete;

    bool runForm(ui::DialogForm& form) override
    {
        if (form.kind() != m_kind || m_saved)
            return m_scripted.runForm(form);
        m_scripted.runForm(form);
        ui::QtFormDialog dialog(form, m_parent);
        dialog.show();
        QApplication::processEvents();
        m_saved = dialog.grab().save(m_png);
        return false;
    }
    bool saved() const { return m_saved; }

private:
    ui::FormUi& m_scripted;
    QString m_kind;
    QString m_png;
    QWidget* m_parent;
    bool m_saved = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    host::presentAsDesktopProgram();
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString suite, database, png, during, answers, pageSetup, form, page, size = QStringLiteral("1400x760");
    const std::pair<const char*, QString*> named[] = {{"--suite", &suite}, {"--database", &database}, {"--png", &png},
        {"--during", &during}, {"--answers", &answers}, {"--size", &size}, {"--page-setup", &pageSetup},
        {"--form", &form}, {"--page", &page}};
    for (const auto& [name, target] : named) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size()) {
            *target = args[at + 1];
            args.remove(at, 2);
        }
    }
    const bool selectChart = args.removeAll(QStringLiteral("--select-chart")) > 0;
    const bool preview = args.removeAll(QStringLiteral("--preview")) > 0;
    const QJsonDocument answered = QJsonDocument::fromJson(answers.toUtf8());
    const QStringList sides = size.split(u'x');
    const QSize windowSize = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
    if (suite.isEmpty() || database.isEmpty() || png.isEmpty() || (!answers.isEmpty() && !answered.isObject())
        || windowSize.isEmpty()) {
        err << "Aufruf: tlx5_screenshot --suite ORDNER --database NAME --png DATEI [--during MS] [--answers JSON]"
               " [--select-chart] [--size BxH] [--page-setup TAB | --preview [--page N] | --form NAME] [BEFEHL ...]"
            << Qt::endl;
        return 2;
    }
    const QTemporaryDir traceFolder;
    host::ScriptedHostServices services;
    host::GuiHost gui({suite, traceFolder.filePath(QStringLiteral("trace.log"))});
    const QJsonObject dialogs = answered.object();
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it)
        services.dialogs().answer(it.key(), it.value().toObject().toVariantMap());
    gui.window().resize(windowSize);
    gui.window().show();
    gui.start(database);
    if (!gui.session().financeDatabaseOpen() || !gui.session().handOver()) {
        err << "Die Datenbank ist nicht geöffnet: " << database << Qt::endl;
        return 1;
    }
    bool saved = false;
    if (!during.isEmpty())
        QTimer::singleShot(during.toInt(), &gui.window(), [&] {
            // What the screen shows: the frozen sheet area keeps its last picture there.
            auto& window = gui.window();
            saved = window.screen()->grabWindow(window.winId()).save(png);
        });
    std::optional<PicturedForm> pictured;
    if (!form.isEmpty())
        pictured.emplace(services.dialogs(), form, png, &gui.window());
    for (const QString& command : std::as_const(args))
        gui.session().command(command);
    if (pictured)
        saved = pictured->saved();
    const auto sheet = gui.session().application()->ActiveSheet();
    if (selectChart && sheet && sheet->ChartObjects().Count() > 0)
        sheet->ChartObjects().items().front()->Select();
    QApplication::processEvents();
    if (!pageSetup.isEmpty() || preview) {
        const auto sheet = gui.session().application()->ActiveSheet();
        if (!sheet) {
            err << "Kein Blatt aktiv." << Qt::endl;
            return 1;
        }
        std::unique_ptr<QDialog> dialog;
        if (preview) {
            auto pages = std::make_unique<host::PrintPreviewDialog>(*sheet, &gui.window());
            pages->showPage(std::max(page.toInt(), 1) - 1);
            dialog = std::move(pages);
        } else {
            dialog = std::make_unique<host::PageSetupDialog>(*sheet, &gui.window());
            dialog->findChild<QTabWidget*>()->setCurrentIndex(pageSetup.toInt());
        }
        dialog->show();
        QApplication::processEvents();
        saved = dialog->grab().save(png);
    } else if (during.isEmpty() && form.isEmpty()) {
        saved = gui.window().saveScreenshot(png);
    }
    if (!saved) {
        err << "Bild nicht gespeichert: " << png << Qt::endl;
        return 1;
    }
    return 0;
}
