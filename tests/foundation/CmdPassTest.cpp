/*
 * Checks CmdPass and OfficeVersion against a fake clock and a scoped in-memory settings store,
 * whose values take the form type, '>' and text. CmdPass stamps a command with the clock, keeps it
 * readable for its time to live and writes its fields on release. OfficeVersion holds the chosen
 * and the standard program for each office type.
 */
#include "foundation/CmdPass.h"
#include "foundation/OfficeVersion.h"

#include "platform/Clock.h"
#include "platform/ProgramLookup.h"
#include "platform/SettingsStore.h"
#include "value/Error.h"

#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::Date;
using value::errorOf;

namespace {

const QString App = QStringLiteral("Tarvelo\\TLX5");

class CmdPassTest : public ::testing::Test {
protected:
    // Installed in the constructor and removed in the destructor, so each test sees the fixed
    // clock and none leaves it behind.
    CmdPassTest() { platform::setClock(&clock); }
    ~CmdPassTest() override { platform::setClock(nullptr); }

    platform::FakeClock clock {Date::fromYmdHms(2026, 12, 14, 9, 30, 0)};
    platform::ScopedMemorySettings store;
};

class OfficeVersionTest : public CmdPassTest {
protected:
    OfficeVersionTest()
    {
        // Only .xlsx has an associated program, so the word type has none.
        lookup.associate(".xlsx", "/usr/bin/tabelle");
        platform::setProgramLookup(&lookup);
    }
    ~OfficeVersionTest() override { platform::setProgramLookup(nullptr); }

    platform::FakeProgramLookup lookup;
};

} // namespace

TEST_F(CmdPassTest, ACommandIsValidForItsTimeToLive)
{
    CmdPass record;
    EXPECT_EQ(record.TaskID(), 0);
    EXPECT_EQ(record.Cmd(), "");
    EXPECT_EQ(record.TimeStamp(), Date());
    // The default time to live is 20 seconds; setTimeToLive also counts in seconds, since
    // ValidUntil adds 60 / 86400 of a day.
    EXPECT_EQ(record.TimeToLive(), 20);
    EXPECT_FALSE(record.IsValidNow());

    record.setCmdNow("F_ViewJournal");
    EXPECT_EQ(store.read(App, "Office\\CmdPass", "TimeStampDisplay"), "String>14.12.2026 09:30:00");
    // 19999 ms after the stamp the command is still valid, but at 20000 ms it is not, so the end
    // is exclusive.
    clock.advanceMs(19999);
    EXPECT_EQ(record.CmdNow(), "F_ViewJournal");
    clock.advanceMs(1);
    EXPECT_EQ(record.CmdNow(), "");
    EXPECT_FALSE(record.IsValid(Date::fromYmdHms(2026, 12, 14, 9, 30, 20)));
    EXPECT_TRUE(record.IsValid(Date::fromYmdHms(2026, 12, 14, 9, 30, 19)));

    record.setTimeToLive(60);
    EXPECT_EQ(record.CmdNow(), "F_ViewJournal");
    EXPECT_EQ(record.ValidUntil(), Date(Date::fromYmdHms(2026, 12, 14, 9, 30, 0).serial() + 60 / 86400.0));
    // Zero is not kept: the time to live falls back to 20.
    record.setTimeToLive(0);
    EXPECT_EQ(record.TimeToLive(), 20);

    record.setTaskID(7);
    record.setUseInfoPass(true);
    EXPECT_TRUE(record.UseInfoPass());
    record.Clear();
    EXPECT_EQ(record.TaskID(), 0);
    EXPECT_EQ(record.Cmd(), "");
    EXPECT_EQ(record.TimeStamp(), Date());
    EXPECT_EQ(record.CmdNow(), "");
}

TEST_F(CmdPassTest, UnreadableValuesFallBackAndReleaseStoresEveryField)
{
    // An unreadable long, a null date and an unreadable boolean fall back to 0, the empty date and
    // false.
    store.save(App, "Office\\Excel\\CmdPass", "TaskID", "Long>abc");
    store.save(App, "Office\\Excel\\CmdPass", "TimeStamp", "Null>");
    store.save(App, "Office\\Excel\\CmdPass", "UseInfoPass", "Boolean>vielleicht");
    {
        CmdPass record;
        record.Init("Excel");
        EXPECT_EQ(record.TaskID(), 0);
        EXPECT_EQ(record.TimeStamp(), Date());
        EXPECT_FALSE(record.UseInfoPass());
    }
    // On release every field is written under the section named by Init, and the unqualified
    // section stays empty.
    EXPECT_EQ(store.read(App, "Office\\Excel\\CmdPass", "TimeToLive"), "Long>20");
    EXPECT_EQ(store.read(App, "Office\\Excel\\CmdPass", "TimeStamp"), "Date>00:00:00");
    EXPECT_EQ(store.read(App, "Office\\Excel\\CmdPass", "TaskID"), "Long>0");
    EXPECT_EQ(store.read(App, "Office\\Excel\\CmdPass", "Cmd"), "String>");
    EXPECT_TRUE(store.readSection(App, "Office\\CmdPass").isEmpty());
}

TEST_F(OfficeVersionTest, StandardIsTheRegisteredProgramUntilSet)
{
    {
        OfficeVersion office;
        EXPECT_EQ(office.Standard(), "/usr/bin/tabelle");
        EXPECT_EQ(office.Program(), "");
        EXPECT_FALSE(office.SafeMode());
        office.setSafeMode(true);
        EXPECT_EQ(store.read(App, "Office\\Excel", "Standard"), ""); // written on release
    }
    // The standard found through the lookup is written on release, together with SafeMode and the
    // CmdPass time to live.
    EXPECT_EQ(store.read(App, "Office\\Excel", "Standard"), "String>/usr/bin/tabelle");
    EXPECT_EQ(store.read(App, "Office\\Excel", "SafeMode"), "Boolean>True");
    EXPECT_EQ(store.read(App, "Office\\Excel\\CmdPass", "TimeToLive"), "Long>20");

    OfficeVersion office;
    office.setStandard("/opt/eigene/tabelle");
    EXPECT_EQ(office.Standard(), "/opt/eigene/tabelle");
    // The word type has no association and no standard of its own, so Standard raises.
    office.SetWord();
    EXPECT_EQ(errorOf([&] { office.Standard(); }), 31); // no program for the type
}

TEST_F(OfficeVersionTest, SwitchingProgramsDropsUnwrittenChanges)
{
    {
        OfficeVersion office;
        office.setProgram("/usr/bin/tabelle");
        office.SetWord();
        office.setProgram("/usr/bin/text");
    }
    // The spreadsheet program set before SetWord is dropped without being written; only the word
    // section is stored.
    EXPECT_TRUE(store.readSection(App, "Office\\Excel").isEmpty());
    EXPECT_EQ(store.read(App, "Office\\Word", "Program"), "String>/usr/bin/text");
    EXPECT_EQ(store.read(App, "Office\\Word\\CmdPass", "Cmd"), "String>");
}
