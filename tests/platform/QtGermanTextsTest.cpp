/*
 * Checks that installGermanQtTexts gives Qt's own dialogs German texts and makes Swiss German the
 * default locale. It also checks that useSwissFileColumns puts a SwissFileColumns proxy in front
 * of a QFileDialog's QFileSystemModel, so sizes and dates show in Swiss format whatever the
 * system's locale. The later tests build real dialogs and wait, because the file model fills in
 * its rows in the background.
 */
#include "platform/QtGermanTexts.h"
#include "platform/SwissFileDialog.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QLocale>
#include <gtest/gtest.h>

TEST(QtGermanTexts, QtsOwnDialogsSpeakGermanAndFormatSwissGerman)
{
    // The C locale is set first, so the de_CH checked below can only come from
    // installGermanQtTexts and not from the machine's own setting.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(platform::installGermanQtTexts(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_CH"));
    // The short format is day.month.two-digit year, so 14 December 2026 reads "14.12.26".
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 14), QLocale::ShortFormat), QStringLiteral("14.12.26"));
}

TEST(QtGermanTexts, TheFileDialogsSizesAndDatesAreSwissGermanWhateverTheSystemsLocale)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Bilanz.xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 12390 bytes is expected as "12.1 kB", which is 12390 / 1024 ≈ 12.1 with a point as the
    // decimal sign. Dividing by 1000 would give 12.4.
    file.write(QByteArray(12390, 'x'));
    file.close();
    const QDateTime moment(QDate(2026, 12, 14), QTime(9, 30));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The file's modification time is fixed so that the date column has a known value to compare
    // against.
    ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Öffnen"), folder.path());
    platform::useSwissFileColumns(dialog);
    auto* columns = qobject_cast<platform::SwissFileColumns*>(dialog.proxyModel());
    ASSERT_NE(columns, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(columns->sourceModel());
    ASSERT_NE(files, nullptr);
    // The index is taken in the file model and mapped through the proxy. Column 1 is the size and
    // column 3 the date.
    const QModelIndex source = files->index(file.fileName());
    ASSERT_TRUE(source.isValid());
    // The model reads the folder in the background.
    QTRY_COMPARE(columns->mapFromSource(source.siblingAtColumn(1)).data().toString(), QStringLiteral("12.1 kB"));
    EXPECT_EQ(columns->mapFromSource(source.siblingAtColumn(3)).data().toString(), QStringLiteral("14.12.2026 09:30"));
    EXPECT_EQ(columns->mapFromSource(source).data().toString(), QStringLiteral("Bilanz.xlsx"));
}

// At its default size the open dialog shows a file's date whole (it showed "15.12.2…6"), also when a
// narrower width was left from the last time the dialog was open.
TEST(QtGermanTexts, TheFileDialogsDateColumnShowsTheDateWhole)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 48)), QFileDevice::FileModificationTime));
    file.close();
    // Qt's own width first: nothing kept from an earlier dialog of the tests.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    for (const bool narrowedBefore : {false, true}) {
        if (narrowedBefore) {
            QFileDialog last(nullptr, QStringLiteral("Öffnen"), folder.path());
            platform::useSwissFileColumns(last);
            last.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&last));
            // The date column is narrowed to 40 pixels, and closing the dialog keeps that width.
            // The second pass therefore checks that the next dialog widens the column again.
            last.findChild<QTreeView*>(QStringLiteral("treeView"))->header()->resizeSection(3, 40);
            last.reject(); // the dialog keeps its columns' widths for the next time
        }
        QFileDialog dialog(nullptr, QStringLiteral("Finanzbuchhaltung öffnen"), folder.path(),
            QStringLiteral("Finanzbuchhaltung (*.tdb5f)"));
        platform::useSwissFileColumns(dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        ASSERT_TRUE(details->isVisible());
        // The model reads the folder in the background.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return details->model()->index(0, 3, details->rootIndex()).data().toString()
                == QStringLiteral("15.12.2026 10:48");
        }));
        // The pixel width of the date text in the view's font is the least the column may have.
        const int text = details->fontMetrics().horizontalAdvance(QStringLiteral("15.12.2026 10:48"));
        EXPECT_GE(details->header()->sectionSize(3), text) << narrowedBefore;
        const QAbstractItemView* view = details;
        EXPECT_GE(details->header()->sectionSize(3), view->sizeHintForColumn(3)) << narrowedBefore;
        // The columns fit beside each other in the view: the date is not pushed out of sight.
        EXPECT_LE(details->header()->sectionPosition(3) + details->header()->sectionSize(3), details->viewport()->width())
            << narrowedBefore;
    }
}
