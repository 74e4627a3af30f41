/*
 * Checks the pure ModuleActions rules that decide which buttons each module's action dialog
 * enables and which optional parts each dialog family has. It also checks what the details dialog
 * shows for a chosen module, and the message texts. Each test compares a compact letter string or
 * a text against a table row, so a failing case prints both sides as short readable strings. The
 * helpers only read the returned structs, and the tests share no state.
 */
#include "launcher/ModuleActions.h"

#include <gtest/gtest.h>

using namespace launcher;

namespace {

// The enabled buttons as letters: o open, c close, n new, p properties, v verify, k compact,
// x convert, u users.
QString letters(const ActionButtons& b)
{
    // Letters are appended in this fixed order, so the expected strings in the tables must keep
    // it: open, close and verify give "ocv", never "cov".
    QString s;
    s += b.open ? "o" : "";
    s += b.close ? "c" : "";
    s += b.create ? "n" : "";
    s += b.properties ? "p" : "";
    s += b.verify ? "v" : "";
    s += b.compact ? "k" : "";
    s += b.convert ? "x" : "";
    s += b.users ? "u" : "";
    return s;
}

} // namespace

// Each module is tried both open and closed. Open rows expect close enabled instead of open and
// new, except Vavurazediz, which is expected to give "on" either way.
TEST(ModuleActions, EnabledButtonsOfTheActionDialogs)
{
    const struct {
        DatabaseModule module;
        bool open;
        const char* enabled;
    } cases[] = {
        {DatabaseModule::Finance, true, "cpvku"},
        {DatabaseModule::Finance, false, "on"},
        {DatabaseModule::Reporting, true, "cvkxu"},
        {DatabaseModule::Reporting, false, "onu"}, // users stays enabled
        {DatabaseModule::Remitex, true, "cvku"},
        {DatabaseModule::Remitex, false, "onu"},
        {DatabaseModule::Vavurazediz, true, "on"}, // never counts as open
        {DatabaseModule::Vavurazediz, false, "on"},
        {DatabaseModule::Salary, true, "cvk"},
        {DatabaseModule::Salary, false, "on"},
    };
    // The dialog caption plus open or closed makes it clear which table row failed.
    for (const auto& c : cases)
        EXPECT_EQ(letters(ActionButtonsEnabled(c.module, c.open)), c.enabled)
            << ActionDialogKindOf(c.module).caption.toStdString() << (c.open ? " open" : " closed");
}

// Properties, convert and users each appear in a different subset of the families, and checksUsers
// is expected to equal users in every row.
TEST(ModuleActions, DialogFamilyMembers)
{
    const struct {
        DatabaseModule module;
        const char* caption;
        bool properties, convert, users, checksUsers;
    } cases[] = {
        {DatabaseModule::Finance, "TLX5 - Finance Datenbank", true, false, true, true},
        {DatabaseModule::Reporting, "TLX5 - Reporting Datenbank", false, true, true, true},
        {DatabaseModule::Vavurazediz, "TLX5 - VavurazedizDatenbank", false, false, false, false},
        {DatabaseModule::Remitex, "TLX5 - Remitex Datenbank", false, false, true, true},
        {DatabaseModule::Salary, "TLX5 - Salary Datenbank", false, false, false, false},
    };
    for (const auto& c : cases) {
        const ActionDialogKind kind = ActionDialogKindOf(c.module);
        EXPECT_EQ(kind.caption, c.caption);
        EXPECT_EQ(kind.hasProperties, c.properties) << c.caption;
        EXPECT_EQ(kind.hasConvert, c.convert) << c.caption;
        EXPECT_EQ(kind.hasUsers, c.users) << c.caption;
        EXPECT_EQ(kind.checksUsers, c.checksUsers) << c.caption;
    }
}

// Finance open keeps open, close and new all enabled. Reporting and Remitex instead swap open and
// new for close once open, and gain the service part.
TEST(ModuleActions, DetailsDialogFollowsTheChosenModule)
{
    // a actions, p properties, s service, u users; then the enabled o open, c close, n new.
    const auto letters = [](const DetailsState& d) {
        QString s;
        s += d.actions ? "a" : "";
        s += d.properties ? "p" : "";
        s += d.service ? "s" : "";
        s += d.users ? "u" : "";
        s += "/";
        s += d.open ? "o" : "";
        s += d.close ? "c" : "";
        s += d.create ? "n" : "";
        return s;
    };
    EXPECT_EQ(letters(DetailsStateFor(DetailsChoice::Finance, true)), "psu/ocn");
    EXPECT_EQ(letters(DetailsStateFor(DetailsChoice::Reporting, false)), "au/on");
    EXPECT_EQ(letters(DetailsStateFor(DetailsChoice::Reporting, true)), "asu/c");
    EXPECT_EQ(letters(DetailsStateFor(DetailsChoice::Remitex, false)), "a/on");
    EXPECT_EQ(letters(DetailsStateFor(DetailsChoice::Remitex, true)), "as/c");
}

TEST(ModuleActions, MessageTexts)
{
    // The expected text includes the quoted action name, a CRLF break and a leading space on the
    // second line, and it is compared byte for byte.
    EXPECT_EQ(SingleUserQuestion("Komprimieren"),
        "\"Komprimieren\" ist nicht möglich, da die Datenbank auch durch\r\n"
        " andere Benutzer geöffnet ist. Möchten Sie sie sehen?");
    EXPECT_EQ(FinanceRequiredMessage(DatabaseModule::Remitex),
        "Die Remitex Datenbank kann nur bearbeitet werden,\r\nwenn eine Finance Datenbank geöffnet ist!");
    // Finance needs no other database open, so its requirement message is expected to be empty.
    EXPECT_EQ(FinanceRequiredMessage(DatabaseModule::Finance), "");
}
