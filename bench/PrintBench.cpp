// The account statement of 1020 at a million movements printed to PDF, against LibreOffice headless
// converting the same saved sheet to PDF: pages per second of each, and the peak memory of our print
// of a tenth of the pages beside that of all of them (it must not grow with the page count).
//   tlx5 demo-data   the books (kept in DATA between runs)
//   tlx5 run         the statement, saved as .xlsx (kept beside the books)
//   this program     the saved workbook loaded, the sheet printed through PdfPrintFolder::writePdf
//   soffice          --headless --convert-to pdf of the same file
//
//   bench_print [DATA] [MOVEMENTS]

#include "BenchProcess.h"
#include "host/PdfPrintFolder.h"
#include "host/SheetPages.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Movements per booking of the demo books.
constexpr double MovementsPerBooking = 2.385;

double peakBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0;
}

int pdfPages(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(-1);
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
        .match(QString::fromUtf8(info.readAllStandardOutput()))
        .captured(1)
        .toInt();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The statement of 1020 as tlx5 run saves it, made once per size.
QString statementWorkbook(const QString& suite, const QTemporaryDir& work)
{
    const QString kept = QDir(suite).filePath(QStringLiteral("Auszug 1020.xlsx"));
    if (QFile::exists(kept))
        return kept;
    const QString out = work.filePath(QStringLiteral("out"));
    const QJsonObject script {{QStringLiteral("database"), QStringLiteral("Alpenblick 2026.tdb5f")},
        {QStringLiteral("out"), out},
        {QStringLiteral("steps"), QJsonArray {QJsonObject {{QStringLiteral("command"), QStringLiteral("F_ViewAccountStatement")},
                                      {QStringLiteral("answers"),
                                          QJsonObject {{QStringLiteral("AccountChooser"),
                                              QJsonObject {{QStringLiteral("Accounts"), QStringLiteral("1020")},
                                                  {QStringLiteral("StatementType"), 1}}}}}}}}};
    const QString scriptFile = work.filePath(QStringLiteral("statement.json"));
    writeFile(scriptFile, QJsonDocument(script).toJson());
    bench::runProgram({QStringLiteral(TLX5_PROGRAM), QStringLiteral("run"), QStringLiteral("--suite"), suite,
        QStringLiteral("--script"), scriptFile});
    // The largest workbook saved is the statement's.
    const QFileInfoList saved = QDir(out).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Size);
    if (saved.isEmpty() || !QFile::copy(saved.front().filePath(), kept)) {
        std::fprintf(stderr, "no statement saved in %s\n", qPrintable(out));
        std::exit(1);
    }
    return kept;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2)
        arguments = QStringList {arguments.value(0, QStringLiteral(TLX5_BENCH_DATA)), QStringLiteral("1000000")};
    const auto [data, sizes] = bench::benchArguments(arguments, QStringLiteral(TLX5_BENCH_DATA));
    QTemporaryDir work;
    bench::isolateSettings(work);

    const long movements = sizes.front();
    const long bookings = std::lround(double(movements) / MovementsPerBooking);
    const QString suite = QDir(data).filePath(QString::number(bookings));
    if (!QFile::exists(QDir(suite).filePath(QStringLiteral("Alpenblick 2026.tdb5f")))) {
        QDir(suite).removeRecursively();
        QDir().mkpath(data);
        bench::runProgram({QStringLiteral(TLX5_PROGRAM), QStringLiteral("demo-data"), QStringLiteral("--out"), suite,
            QStringLiteral("--bookings"), QString::number(bookings)});
    }
    const QString workbookFile = statementWorkbook(suite, work);

    const auto application = xl::Application::create();
    xl::installFileSupport(*application);
    const auto book = application->Workbooks().Add();
    QElapsedTimer clock;
    clock.start();
    xl::loadWorkbook(book, workbookFile);
    const double loadSeconds = double(clock.elapsed()) / 1000.0;
    std::shared_ptr<xl::Worksheet> sheet;
    for (const auto& candidate : book->Sheets().items())
        if (candidate->Name().startsWith(QStringLiteral("Auszug 1020")))
            sheet = candidate;
    if (!sheet) {
        std::fprintf(stderr, "no sheet \"Auszug 1020\" in %s\n", qPrintable(workbookFile));
        return 1;
    }
    const QPageLayout layout = host::SheetPages::layoutOf(*sheet);
    const QString ours = work.filePath(QStringLiteral("ours.pdf"));

    // A tenth of the pages first: the peak memory after it against after all of them.
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    QPdfWriter probeWriter(&probe);
    probeWriter.setResolution(96);
    probeWriter.setPageLayout(layout);
    const int count = host::SheetPages(*sheet, layout, probeWriter).count();
    const double beforePrint = peakBytes();
    host::PrintRequest tenth;
    tenth.pages = QPageRanges::fromString(QStringLiteral("1-%1").arg(std::max(1, count / 10)));
    const int printedTenth = host::PdfPrintFolder::writePdf(*sheet, ours, layout, tenth);
    const double afterTenth = peakBytes();
    clock.restart();
    const int pages = host::PdfPrintFolder::writePdf(*sheet, ours, layout);
    const double printSeconds = double(clock.elapsed()) / 1000.0;
    const double afterAll = peakBytes();

    std::printf("statement of 1020 at %ld movements: %d rows, loaded in %.1f s\n", movements,
        sheet->UsedRange().area().bottom, loadSeconds);
    std::printf("peak memory: before printing %.0f MB, after %d pages %.0f MB, after %d pages %.0f MB\n",
        beforePrint / 1e6, printedTenth, afterTenth / 1e6, pages, afterAll / 1e6);
    std::printf("%-34s %8s %9s %10s\n", "", "pages", "seconds", "pages/s");
    std::printf("%-34s %8d %9.1f %10.1f\n", "tlx5 print to PDF", pages, printSeconds, pages / printSeconds);
    std::fflush(stdout);

    const QString profile = QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("lo-profile"));
    const bench::ProgramRun office = bench::runProgram({QStringLiteral("soffice"), profile, QStringLiteral("--headless"),
        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), work.filePath(QStringLiteral("lo")),
        workbookFile});
    const int officePages = pdfPages(work.filePath(QStringLiteral("lo/Auszug 1020.pdf")));
    std::printf("%-34s %8d %9.1f %10.1f\n", "LibreOffice --convert-to pdf", officePages, office.seconds,
        officePages / office.seconds);
    std::printf("ratio (pages per second, ours to LibreOffice's): %.2f  goal: at least 1\n",
        (pages / printSeconds) / (officePages / office.seconds));
    return 0;
}
