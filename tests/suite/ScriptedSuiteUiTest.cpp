// Scripted answers to the suite's dialogs: the record of every call.

#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/dialogs/DialogForm.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

namespace {

using suite::DialogForm;
using suite::FieldKind;
using suite::ScriptedAnswer;
using value::errorOf;
using value::Variant;

TEST(ScriptedSuiteUi, AnswersEachKindFromItsQueueAndRecordsEveryCall)
{
    suite::ScriptedSuiteUi ui;
    // Each kind has its own queue, so B's answer is not used by runs of form A, and A's two
    // answers are taken in the order they were queued.
    ui.answer(QStringLiteral("B"), {{QStringLiteral("Count"), 2}});
    ui.enqueue(QStringLiteral("A"), ScriptedAnswer::fromText(QStringLiteral("Name=Neu")));
    ui.cancel(QStringLiteral("A"));
    DialogForm a(QStringLiteral("A"), QStringLiteral("Dialog A"));
    a.add(QStringLiteral("Name"), QStringLiteral("Name"), FieldKind::Text, QStringLiteral("Alt"));
    DialogForm b(QStringLiteral("B"), QStringLiteral("Dialog B"));
    b.add(QStringLiteral("Count"), QStringLiteral("Anzahl"), FieldKind::Integer, 0);

    // The first run of A takes the text answer, writing Neu over the shown default Alt and
    // returning true.
    EXPECT_TRUE(ui.runForm(a));
    EXPECT_EQ(a.value(QStringLiteral("Name")), Variant("Neu"));
    // The second run of A takes the queued cancel, so it returns false.
    EXPECT_FALSE(ui.runForm(a));
    EXPECT_TRUE(ui.runForm(b));
    // B's queue is empty after one run, so this run is unscripted, returns false and counts as
    // canceled.
    EXPECT_FALSE(ui.runForm(b));
    EXPECT_EQ(ui.pending(), 0);

    const auto& calls = ui.calls();
    // Every run is recorded, the unscripted one included, giving four entries in run order.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].kind, QStringLiteral("A"));
    EXPECT_EQ(calls[0].caption, QStringLiteral("Dialog A"));
    // shown holds the field values before the answer, answered those after it.
    EXPECT_EQ(calls[0].shown.value(QStringLiteral("Name")).toString(), QStringLiteral("Alt"));
    EXPECT_EQ(calls[0].answered.value(QStringLiteral("Name")).toString(), QStringLiteral("Neu"));
    EXPECT_TRUE(calls[1].canceled && calls[1].scripted);
    EXPECT_EQ(calls[2].answered.value(QStringLiteral("Count")).toInt(), 2);
    EXPECT_TRUE(calls[3].canceled);
    EXPECT_FALSE(calls[3].scripted);

    // An answer naming a field the form lacks raises InvalidProcedureCall instead of being
    // ignored.
    ui.answer(QStringLiteral("A"), {{QStringLiteral("Nmae"), QStringLiteral("x")}});
    EXPECT_EQ(errorOf([&] { ui.runForm(a); }), value::err::InvalidProcedureCall);
}

} // namespace
