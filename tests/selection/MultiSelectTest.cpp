// The entry search on the demo year 2026: reached from the journal chooser, a date range, an amount
// range and a text together, whose hits equal a query of the test's own and whose totals sum them;
// no hits; a refresh without hits; ServiceEntry's dialog; the dialog's Qt face offscreen.

#include "selection/MultiSelect.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "selection/MultiSelectForm.h"
#include "selection/MultiSelectLauncher.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "support/PeriodChoices.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"
#include "ui/QtSearchEdit.h"
#include "value/Conversions.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <QCheckBox>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <set>

using namespace addintest;
using selection::MultiSelect;
using value::Currency;

namespace {

struct Hit {
    long movement;
    Currency amount;
};

class MultiSelectTest : public AddinFixture {
protected:
    // Movements of 2026 from March to September with an absolute amount from 100 to 2000 and "e"
    // in their text, by SQL of the test's own and the text compared here.
    QList<Hit> expectedHits() const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT m.ID, m.Amount, m.Text FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.Date >= ? "
            "AND b.Date <= ? AND ABS(m.Amount) >= 100 AND ABS(m.Amount) <= 2000 ORDER BY m.ID"));
        query.bind(1, suite::stored::fromDate(value::Date::fromYmd(2026, 3, 1)));
        query.bind(2, suite::stored::fromDate(value::Date::fromYmd(2026, 9, 30)));
        QList<Hit> hits;
        while (query.step())
            if (query.text(2).contains(QLatin1Char('e'), Qt::CaseInsensitive))
                hits.append({suite::stored::longAt(query, 0), suite::stored::currencyAt(query, 1)});
        return hits;
    }
    QVariantMap criteria() const
    {
        return {{QStringLiteral("optFromMode"), QStringLiteral("Datum")},
            {QStringLiteral("dtpFrom"), QStringLiteral("01.03.2026")},
            {QStringLiteral("optToMode"), QStringLiteral("Datum")},
            {QStringLiteral("dtpTo"), QStringLiteral("30.09.2026")}, {QStringLiteral("txtText"), QStringLiteral("e")},
            {QStringLiteral("txtAmountFrom"), QStringLiteral("100")},
            {QStringLiteral("txtAmountTo"), QStringLiteral("2000")}};
    }
    std::shared_ptr<MultiSelect> lastView() const
    {
        return std::dynamic_pointer_cast<selection::MultiSelect>(core::goReports->ReportSheets().last());
    }
    static Currency amountAt(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        return v.isEmpty() ? Currency() : value::CCur(v);
    }
};

TEST_F(MultiSelectTest, DateAmountAndTextTogetherFindWhatAQueryOfItsOwnFindsWithTheirTotals)
{
    suiteUi.answer(QStringLiteral("JournalChooser"), {{QStringLiteral("MultiSelect"), true}});
    suiteUi.answer(QStringLiteral("frmMultiSelect"), criteria());
    command(QStringLiteral("F_ViewChooseJournal"));
    const auto view = lastView();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), QStringLiteral("MultiSelect"));
    const QList<Hit> expected = expectedHits();
    ASSERT_GT(expected.size(), 2);
    ASSERT_EQ(view->Rows(), expected.size());

    std::set<long> shown;
    Currency debit;
    Currency credit;
    Currency total;
    for (int row = 4; row < 4 + expected.size(); ++row) {
        shown.insert(value::CLng(sheet->Cells(row, 4).Value()));
        debit += amountAt(sheet, row, 10);
        credit += amountAt(sheet, row, 11);
        total += amountAt(sheet, row, 12);
    }
    std::set<long> wanted;
    Currency wantedTotal;
    for (const Hit& hit : expected) {
        wanted.insert(hit.movement);
        wantedTotal += hit.amount;
    }
    EXPECT_EQ(shown, wanted);
    // Debit and credit hold the amount and its negation; their formats show each side only.
    EXPECT_EQ(total, wantedTotal);
    EXPECT_EQ(debit, wantedTotal);
    EXPECT_EQ(credit, -wantedTotal);
    EXPECT_EQ(sheet->Cells(4, 10).NumberFormat(), value::Variant(QStringLiteral("#,##0.00;;")));
    const int totalRow = 4 + int(expected.size());
    EXPECT_EQ(sheet->Cells(totalRow, 10).FormulaR1C1(),
        value::Variant(QStringLiteral("=SUM(R[-1]C:R[-%1]C)").arg(expected.size())));
    EXPECT_EQ(amountAt(sheet, totalRow, 12), wantedTotal);
    EXPECT_EQ(amountAt(sheet, totalRow, 11), -wantedTotal);
    EXPECT_EQ(sheet->Cells(3, 10).Value(), value::Variant(QStringLiteral("Soll")));
    EXPECT_TRUE(view->sql().contains(QStringLiteral("'*e*'"))) << view->sql().toStdString();
    EXPECT_EQ(handlerTraces().filter(QStringLiteral("WriteMultiSelect")).size(), 1);

    // Double-click on a hit opens its booking.
    suiteUi.cancel(QStringLiteral("BookingEditor"));
    EXPECT_TRUE(doubleClick(sheet, 4));
    // A refresh after the hits are gone writes no total row.
    executeSql(yearFile(2026), QStringLiteral("UPDATE Movements SET Text = 'x'"));
    view->Refresh();
    EXPECT_EQ(view->Rows(), 0);
    EXPECT_TRUE(sheet->Cells(4, 10).Value().isEmpty());
    EXPECT_FALSE(sheet->Cells(4, 10).HasFormula().boolValue());
}

TEST_F(MultiSelectTest, ASearchWithoutHitsWarnsAndWritesNoSheetAndServiceEntryHandsOutTheDialog)
{
    const int before = core::goReports->ReportSheetsCount();
    suiteUi.answer(
        QStringLiteral("frmMultiSelect"), {{QStringLiteral("txtText"), QStringLiteral("kein solcher Text")}});
    selection::WriteMultiSelect();
    EXPECT_EQ(core::goReports->ReportSheetsCount(), before);
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Keine solche Einträge gefunden!"));

    const value::Variant dialog = handler->ServiceEntry(value::Variant(QStringLiteral("MultiSelect")));
    auto* form = dynamic_cast<selection::MultiSelectForm*>(dialog.objectValue().get());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DialogCanceled());
    EXPECT_TRUE(handler->ServiceEntry(value::Variant(QStringLiteral("Other"))).isEmpty());
}

// A text of a megabyte in a box of the entry search: the search text and the account text are
// refused naming the box and its limit and showing the text's start (the box keeps what it held,
// the next answer is taken); a date that is none is reported quoting its start and length, in the
// box and in the trace alike.
TEST_F(MultiSelectTest, AMegabyteTextIsRefusedNamingTheBoxAndShowingItsStart)
{
    const QString megabyte(1024 * 1024, u'7');
    const QString start = "'" + QString(33, u'7') + "..." + QString(4, u'7') + "'";
    const struct {
        QVariantMap answer;
        QString box; // "title|text"
    } cases[] = {
        {{{"txtText", megabyte}},
            "Text|Suchen nach: der Text hat 1'048'576 Zeichen, erlaubt sind 255: " + start
                + ".\r\nBitte nochmals eingeben!"},
        {{{"txtAcc", megabyte}},
            "Text|Konto: der Text hat 1'048'576 Zeichen, erlaubt sind 255: " + start + ".\r\nBitte nochmals eingeben!"},
        {{{"optFromMode", "Exakt"}, {"dtpFrom", megabyte}},
            "Handler|Action: F_ViewChooseJournal\r\nErr: Die Antwort für Datum (frmMultiSelect.dtpFrom) ist kein Datum: '"
                + QString(40, u'7') + "…' (1'048'576 Zeichen)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.firstKey().toStdString());
        boxes.clear();
        suiteUi.clear();
        suiteUi.answer(QStringLiteral("JournalChooser"), {{QStringLiteral("MultiSelect"), true}});
        suiteUi.answer(QStringLiteral("frmMultiSelect"), c.answer);
        suiteUi.answer(
            QStringLiteral("frmMultiSelect"), {{QStringLiteral("txtText"), QStringLiteral("kein solcher Text")}});
        command("F_ViewChooseJournal");
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(shownBoxes().first(), c.box);
        if (!c.box.startsWith("Handler|")) {
            EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Keine solche Einträge gefunden!"));
        }
        for (const QString& line : handlerTraces())
            EXPECT_LT(line.size(), 300) << line.left(300).toStdString();
    }
}

TEST_F(MultiSelectTest, TheQtFaceEntersTheCriteriaAndOkConfirms)
{
    selection::MultiSelectForm dialog;
    dialog.criteria().setDatabaseFin(core::goFinanceEngine->Database());
    dialog.criteria().Show_Fin();
    dialog.Prepare();
    ui::QtFormDialog window(dialog.form());
    auto editor = [&](const char* name) { return window.fields()->editor(QString::fromLatin1(name)); };
    auto* text = qobject_cast<QLineEdit*>(editor("txtText"));
    auto* from = qobject_cast<QLineEdit*>(editor("txtAmountFrom"));
    auto* journals = qobject_cast<QListWidget*>(editor("lstJournals"));
    ASSERT_TRUE(text && from && journals);
    EXPECT_GT(journals->count(), 1);
    EXPECT_EQ(editor("txtEntryType"), nullptr);
    QTest::keyClicks(text, QStringLiteral("Miete"));
    EXPECT_EQ(dialog.criteria().TextSearch.text(), QStringLiteral("Miete"));
    EXPECT_TRUE(dialog.criteria().SQLFin().contains(QStringLiteral("'*Miete*'")));
    EXPECT_TRUE(value::CStr(dialog.form().value(QStringLiteral("lblSelected"))).contains(QStringLiteral("Miete")));
    // Unticking every journal makes the search match nothing and says so.
    for (int i = 0; i < journals->count(); ++i)
        journals->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.criteria().Description().endsWith(QStringLiteral("*** ACHTUNG: Keine Einträge möglich! ***")));
    EXPECT_EQ(window.okButton()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(window.cancelButton()->text(), QStringLiteral("Abbruch"));
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Each tab of both sets offscreen, German throughout: the tabs in the order of the show members,
// the date modes with their tool tips, the account search list filled as the user types and taken
// with Enter. With TLX5_SCREENSHOTS set, each tab is saved there as a PNG.
TEST_F(MultiSelectTest, TheQtFaceShowsTheTabsOfBothSetsAndTheAccountSearchList)
{
    const QString shots = qEnvironmentVariable("TLX5_SCREENSHOTS");
    QTranslator german; // Qt's own buttons in German, as the host shows them
    if (german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&german);
    const auto grabTabs = [&](ui::QtFormDialog& window, const QString& prefix) {
        QTabWidget* tabs = window.fields()->tabs();
        window.resize(std::max(window.sizeHint().width(), 620), window.sizeHint().height());
        window.show();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            if (!shots.isEmpty()) {
                QString name = tabs->tabText(i).toLower();
                name.replace(QLatin1Char('/'), QLatin1Char('-'));
                const QImage picture = window.grab().toImage().convertToFormat(
                    QImage::Format_Indexed8, Qt::AvoidDither | Qt::ThresholdDither);
                EXPECT_TRUE(picture.save(QStringLiteral("%1/%2-%3.png").arg(shots, prefix, name)));
            }
        }
    };

    selection::MultiSelectForm finance;
    finance.setDatabaseFin(core::goFinanceEngine->Database());
    finance.Show_Fin();
    finance.Prepare();
    {
        ui::QtFormDialog window(finance.form());
        QTabWidget* tabs = window.fields()->tabs();
        ASSERT_TRUE(tabs);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        EXPECT_EQ(
            captions, QStringList({"Konto", "Datum", "Text", "Betrag", "Journal", "Kontenart", "Sortieren/Anzahl"}));
        auto* search = qobject_cast<ui::QtSearchEdit*>(window.fields()->editor(QStringLiteral("txtAcc")));
        ASSERT_TRUE(search);
        window.show();
        search->line()->setFocus();
        QTest::keyClicks(search->line(), QStringLiteral("bank u"));
        ASSERT_TRUE(search->list()->isVisibleTo(&window));
        EXPECT_EQ(search->list()->count(), 4); // ordered by name: the three UBS accounts, "Bankspesen und Zinsen"
        EXPECT_EQ(search->list()->item(0)->text(), QStringLiteral("1020  Bank UBS"));
        QTest::keyClick(search->line(), Qt::Key_Down);
        QTest::keyClick(search->list(), Qt::Key_Return);
        EXPECT_EQ(finance.criteria().AccountSelect.AccountCode, QStringLiteral("1021"));
        EXPECT_EQ(search->line()->text(), QStringLiteral("1021  Bank UBS EUR"));

        // The start mode "Anzahl" needs an end date; then it shows the count and the period type.
        tabs->setCurrentIndex(1);
        auto* modes = window.fields()->editor(QStringLiteral("optFromMode"));
        const auto options = modes->findChildren<QRadioButton*>();
        ASSERT_EQ(options.size(), 4);
        EXPECT_EQ(options[2]->toolTip(), QStringLiteral("Anzahl Perioden bis Enddatum"));
        EXPECT_FALSE(options[2]->isEnabled());
        const auto toOptions = window.fields()->editor(QStringLiteral("optToMode"))->findChildren<QRadioButton*>();
        ASSERT_EQ(toOptions.size(), 4);
        toOptions[1]->click();
        options[2]->click();
        EXPECT_TRUE(window.fields()->editor(QStringLiteral("txtFromCount"))->isVisibleTo(&window));
        EXPECT_FALSE(window.fields()->editor(QStringLiteral("dtpFrom"))->isVisibleTo(&window));
        EXPECT_TRUE(window.fields()->editor(QStringLiteral("dtpTo"))->isVisibleTo(&window));
        EXPECT_EQ(toOptions[3]->toolTip(), QStringLiteral("Anzahl Perioden vor/nach Anfangsdatum (+/-)"));
        EXPECT_FALSE(toOptions[3]->isEnabled()); // "Bereich" counts from a start date
        options[1]->click();
        // For the pictures: a month and a count of months, and hits listed for a typed "b".
        ui::DialogForm& form = finance.form();
        form.answer(QStringLiteral("cbxFromType"), QStringLiteral("Monat"));
        form.answer(QStringLiteral("cbxFromCount"), QStringLiteral("3"));
        form.answer(QStringLiteral("optToMode"), QStringLiteral("Anzahl"));
        form.answer(QStringLiteral("txtToCount"), QStringLiteral("2"));
        form.validate(QStringLiteral("txtToCount"));
        EXPECT_EQ(
            finance.criteria().DateRange.Description(), QStringLiteral("Datum: Vom 01.03.2026 bis am 30.04.2026"));
        QTest::keyClicks(search->line(), QStringLiteral("b"));
        EXPECT_FALSE(search->list()->isHidden());
        grabTabs(window, QStringLiteral("fibu"));
    }

    selection::MultiSelectForm timeAndFee;
    timeAndFee.Show_Rep();
    ui::QtFormDialog window(timeAndFee.form());
    QTabWidget* tabs = window.fields()->tabs();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Konto", "Datum", "Eintragsart", "Text", "Sortieren/Anzahl"}));
    EXPECT_FALSE(window.fields()->editor(QStringLiteral("optType"))->isEnabled());
    auto* archive = qobject_cast<QCheckBox*>(window.fields()->editor(QStringLiteral("cbArchive")));
    ASSERT_TRUE(archive);
    archive->click(); // unticked -> ticked -> grey
    EXPECT_EQ(archive->checkState(), Qt::Checked);
    archive->click();
    EXPECT_EQ(archive->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(timeAndFee.criteria().EntryTypeSelect.archiveState(), selection::EntryTypeSelectLogic::ArchiveAny);
    grabTabs(window, QStringLiteral("zeit"));
}

// The "Datum" tab keeps the width the window opened with whatever its frames show (it widened as a
// mode or a period type showed more fields), on both sets of tabs.
TEST_F(MultiSelectTest, TheDateTabKeepsItsWidthAsChoicesAreMade)
{
    selection::MultiSelectForm finance;
    finance.setDatabaseFin(core::goFinanceEngine->Database());
    finance.Show_Fin();
    finance.Prepare();
    selection::MultiSelectForm timeAndFee;
    timeAndFee.Show_Rep();
    for (selection::MultiSelectForm* dialog : {&finance, &timeAndFee}) {
        ui::QtFormDialog window(dialog->form());
        QTabWidget* tabs = window.fields()->tabs();
        ASSERT_TRUE(tabs);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Datum"))
                tabs->setCurrentIndex(i);
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Datum"));
        QCoreApplication::processEvents();
        const int width = window.width();
        const int tabWidth = tabs->currentWidget()->width();
        QStringList steps;
        const auto look = [&](const QString& step) {
            QCoreApplication::processEvents();
            EXPECT_EQ(window.width(), width) << step.toStdString();
            EXPECT_EQ(tabs->currentWidget()->width(), tabWidth) << step.toStdString();
            steps << step;
        };
        const auto modes = [&](const char* name) { return testsupport::modeButtons(window, name); };
        for (const char* side : {"optToMode", "optFromMode"})
            for (QRadioButton* mode : modes(side))
                if (mode->isEnabled()) {
                    mode->click();
                    look(QStringLiteral("%1 %2").arg(QString::fromLatin1(side), mode->text()));
                }
        testsupport::walkPeriodTypes(window, look);
        modes("optFromMode")[2]->click();
        look(QStringLiteral("Anzahl"));
        modes("optFromMode")[3]->click();
        look(QStringLiteral("Tag"));
        EXPECT_GT(steps.size(), 10);
    }
}

} // namespace
