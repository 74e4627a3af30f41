// The period lists of the date range in the window, offscreen, on both forms that hold it (the batch
// statements' options and the entry search's "Datum" tab): a period picked with the keys of the
// list itself gives that calendar period on either side, stays picked, and OK keeps it.

#include "SelectionFixture.h"
#include "selection/DateRangeLogic.h"
#include "selection/MultiSelectForm.h"
#include "selection/WriteAccountsForm.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using selection::DateRangeLogic;
using selection::test::ClockScope;
using value::Date;
using value::Variant;

struct Period {
    const char* type;
    const char* number; // the entry's text in the number list
    Date from;
    Date to;
};

const Period periods[] = {
    {"Monat", "6", Date::fromYmd(2026, 6, 1), Date::fromYmd(2026, 6, 30)},
    {"Monat", "12", Date::fromYmd(2026, 12, 1), Date::fromYmd(2026, 12, 31)},
    {"Monat", "1", Date::fromYmd(2026, 1, 1), Date::fromYmd(2026, 1, 31)},
    {"Quartal", "2", Date::fromYmd(2026, 4, 1), Date::fromYmd(2026, 6, 30)},
    {"Semester", "2", Date::fromYmd(2026, 7, 1), Date::fromYmd(2026, 12, 31)},
    {"Woche", "10", Date::fromYmd(2026, 3, 2), Date::fromYmd(2026, 3, 8)},
};

// Picks the entry of that text with the keys of a closed list (Home, then Down), each step
// activating an entry as the user's keys do.
void pick(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), text);
}

// Sets both sides to the period in the window and checks the range, before and after OK.
void pickPeriodOnBothSides(ui::DialogForm& form, const DateRangeLogic& range, const Period& p, const char* where)
{
    ui::QtFormDialog window(form);
    if (QTabWidget* tabs = window.fields()->tabs())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Datum"))
                tabs->setCurrentIndex(i);
    window.show();
    const auto editor = [&](const char* name) { return window.fields()->editor(QString::fromLatin1(name)); };
    const QString type = QString::fromLatin1(p.type);
    const QString number = QString::fromLatin1(p.number);
    const std::string what = std::string(where) + " " + p.type + " " + p.number;
    for (const char* side : {"From", "To"}) {
        auto* modes = qobject_cast<QGroupBox*>(editor(qPrintable(QStringLiteral("opt%1Mode").arg(side))));
        ASSERT_TRUE(modes) << what;
        for (QRadioButton* option : modes->findChildren<QRadioButton*>())
            if (option->text() == QStringLiteral("Datum"))
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
        auto* types = qobject_cast<QComboBox*>(editor(qPrintable(QStringLiteral("cbx%1Type").arg(side))));
        auto* numbers = qobject_cast<QComboBox*>(editor(qPrintable(QStringLiteral("cbx%1Count").arg(side))));
        ASSERT_TRUE(types && numbers) << what;
        pick(types, type);
        ASSERT_TRUE(numbers->isVisible()) << what;
        pick(numbers, number);
        EXPECT_EQ(numbers->currentText(), number) << what << " " << side;
    }
    EXPECT_EQ(range.DateFrom(), Variant(p.from)) << what;
    EXPECT_EQ(range.DateTo(), Variant(p.to)) << what;
    EXPECT_TRUE(value::CStr(form.value(QStringLiteral("fraFrom"))).contains(p.from.toQDate().toString("dd.MM.yyyy")))
        << what;

    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted) << what;
    EXPECT_EQ(range.DateFrom(), Variant(p.from)) << what << " after OK";
    EXPECT_EQ(range.DateTo(), Variant(p.to)) << what << " after OK";
    EXPECT_EQ(range.SQL(QStringLiteral("Date")),
        QStringLiteral("(Date BETWEEN #%1# AND #%2#)")
            .arg(p.from.toQDate().toString("MM/dd/yyyy"), p.to.toQDate().toString("MM/dd/yyyy")))
        << what;
}

TEST(PeriodLists, APeriodPickedInTheWindowIsThatCalendarPeriodOnBothSidesOfBothForms)
{
    ClockScope clock(2026, 5, 15);
    ui::ScopedScriptedMessageBox boxes;
    for (const Period& p : periods) {
        selection::WriteAccountsForm statements;
        statements.AccountTotal = 10;
        statements.form().setValue(QStringLiteral("txtStart"), QStringLiteral("1"));
        statements.form().setValue(QStringLiteral("txtEnd"), QStringLiteral("10"));
        pickPeriodOnBothSides(statements.form(), statements.DateRange, p, "frmWriteAccounts");

        selection::MultiSelectForm search;
        search.Show_Fin();
        pickPeriodOnBothSides(search.form(), search.criteria().DateRange, p, "frmMultiSelect");
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
