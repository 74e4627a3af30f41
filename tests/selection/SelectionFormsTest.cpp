// The small forms of selection and marking answered as a script answers them: the mark search
// dialog with [UND], the quick date-range dialog's month button, the account catalog options with
// their completeness rules.

#include "selection/AccountCatalogForm.h"
#include "selection/DateRangeQuickForm.h"
#include "selection/MarkSearchForm.h"
#include "ui/ScriptedFormUi.h"
#include "ui/ScriptedMessageBox.h"

#include <gtest/gtest.h>

using namespace selection;

TEST(MarkSearchForm, UndKeepsTheChosenActionAndRefusesANewOneOtherThanSetzen)
{
    // The scripted boxes and forms answer dialogs without showing a window. forms.answer fixes the
    // field values that a dialog of that kind returns.
    ui::ScopedScriptedMessageBox boxes;
    ui::ScopedScriptedFormUi forms;
    const QString kind = QString::fromLatin1(MarkSearchForm::Kind);
    forms.answer(
        kind, {{"txtSearch", "Miete"}, {"optType", "Beginnt mit"}, {"optMark", "Umkehren"}, {"chkCondAND", true}});
    MarkSearchForm form;
    form.Choose();
    EXPECT_FALSE(form.DialogCanceled());
    const MarkSearchAnswers answers = form.choice().Answers();
    // The method "Beginnt mit" appends '*' to the search text, and "Umkehren" maps to mark action
    // 2.
    EXPECT_EQ(answers.SearchText, QStringLiteral("Miete*"));
    EXPECT_EQ(answers.MarkAction, 2);
    EXPECT_TRUE(answers.CondAND);

    // While [UND] is ticked, "Löschen" takes no entry: the focus stays and "Setzen" is back.
    MarkSearchForm second;
    ui::DialogForm& dialog = second.form();
    dialog.setValue(QStringLiteral("chkCondAND"), true);
    dialog.answer(QStringLiteral("optMark"), 1);
    // While chkCondAND is set, validate refuses answer 1 and resets optMark to 0. Once the box is
    // cleared, the same answer passes.
    EXPECT_FALSE(dialog.validate(QStringLiteral("optMark")));
    EXPECT_EQ(dialog.value(QStringLiteral("optMark")), value::Variant(0));
    dialog.setValue(QStringLiteral("chkCondAND"), false);
    dialog.answer(QStringLiteral("optMark"), 1);
    EXPECT_TRUE(dialog.validate(QStringLiteral("optMark")));

    // An empty search text makes Choose report a cancel.
    forms.answer(kind, {{"txtSearch", ""}});
    MarkSearchForm empty;
    empty.Choose();
    EXPECT_TRUE(empty.DialogCanceled());
}

TEST(DateRangeQuickForm, TheMonthButtonConfirmsAtOnceAndTheChoiceIsKept)
{
    ui::ScopedScriptedFormUi forms;
    const QString kind = QString::fromLatin1(DateRangeQuickForm::Kind);
    DateRangeQuickForm form;
    forms.answer(kind, {{"btnActMonth", true}});
    // The month button confirms at once with Before 0, Range "Monat" and Number 1. The second
    // argument of Edit selects which caption is shown.
    form.Edit(value::Date::fromYmd(2026, 6, 15), false);
    EXPECT_FALSE(form.choice().DialogCanceled);
    EXPECT_EQ(form.choice().Before, 0);
    EXPECT_EQ(form.choice().Range, QStringLiteral("Monat"));
    EXPECT_EQ(form.choice().Number, 1);
    EXPECT_EQ(forms.calls().last().caption, QStringLiteral("Datumsbereich auswählen"));
    // txtToday shows the passed date with a two-digit year.
    EXPECT_EQ(forms.calls().last().shown.value("txtToday"), QVariant(QStringLiteral("15.06.26")));

    forms.answer(kind, {{"optBefore", 2}, {"optRange", "Quartal"}});
    form.Edit(value::Date::fromYmd(2026, 6, 15), true);
    EXPECT_EQ(forms.calls().last().caption, QStringLiteral("Datum auswählen"));
    EXPECT_EQ(form.choice().Before, 2);
    EXPECT_EQ(form.choice().Range, QStringLiteral("Quartal"));
    forms.cancel(kind);
    // The cancelled dialog still opens with the kept choice, so optBefore shows 2.
    form.Edit(value::Date::fromYmd(2026, 6, 15), false);
    EXPECT_TRUE(form.choice().DialogCanceled);
    EXPECT_EQ(forms.calls().last().shown.value("optBefore"), QVariant(2));
}

TEST(AccountCatalogForm, IncompleteChoicesCancelWhicheverWayTheFormCloses)
{
    struct Case {
        const char* what;
        QVariantMap answer; // empty: cancelled
        bool canceled;
        bool saldoSoll;
    } cases[] = {
        {"defaults", {{"chkNormal", true}}, false, true},
        {"no kind", {{"chkNormal", false}}, true, true},
        {"balance without a sign", {{"chkSaldoSoll", false}, {"chkSaldoNull", false}, {"chkSaldoHaben", false}}, true,
            false},
        {"no balance", {{"chkSaldoShow", false}}, false, false},
        {"cancelled", {}, true, true},
    };
    // Each case gets its own scripted UI, so answers and cancels do not carry over between cases.
    for (const Case& c : cases) {
        ui::ScopedScriptedFormUi forms;
        const QString kind = QString::fromLatin1(AccountCatalogForm::Kind);
        if (c.answer.isEmpty())
            forms.cancel(kind);
        else
            forms.answer(kind, c.answer);
        AccountCatalogForm form;
        // These start values are what each answer modifies. Clearing chkNormal leaves no account
        // kind, and clearing all three balance signs while the balance is shown is incomplete.
        // Both cancel just as closing the form does.
        form.AccountsNormal = true;
        form.SaldoShow = true;
        form.SortByCode = true;
        form.Display();
        EXPECT_EQ(form.DialogCanceled, c.canceled) << c.what;
        EXPECT_EQ(form.SaldoSoll, c.saldoSoll) << c.what;
        // No answer touches SortByCode, so it keeps its start value in every case.
        EXPECT_TRUE(form.SortByCode) << c.what;
    }
}
