/*
 * Tests Registry, a wrapper around one open key of a registry hive, using an in-memory hive. The
 * hive's user area is shared with the settings store, so values that Opt writes can be read as
 * registry values, and back. The wrapper tracks the open key's handle, root and path. It also
 * keeps an AccessMode that it widens, reopening the key, when a member needs more rights. Failures
 * raise value::Error numbers and reset the object to having no open key.
 */
#include "foundation/Registry.h"
#include "foundation/Opt.h"

#include "platform/RegistryHive.h"
#include "platform/SettingsStore.h"
#include "value/Error.h"

#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace foundation;
using namespace platform::reg;
using value::Variant;

namespace {

// A memory hive and settings area installed as the current ones.
class RegistryTest : public ::testing::Test {
protected:
    // The hive and the settings are installed for each test and removed again in the destructor,
    // so later tests see nothing of them.
    RegistryTest()
    {
        platform::setRegistryHive(&hive);
        platform::setSettings(&settings);
    }
    ~RegistryTest() override
    {
        platform::setRegistryHive(nullptr);
        platform::setSettings(nullptr);
    }

    // The error number and description a call raises; 0 when it raises nothing.
    std::pair<int, QString> errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const value::Error& e) {
            return {e.number(), e.description()};
        }
        return {0, {}};
    }
    // Reads a value's raw bytes and type straight from the hive, bypassing Registry, and closes
    // the handle before returning.
    QByteArray rawValue(const QString& key, const QString& name, quint32* type = nullptr)
    {
        quint32 h = 0, t = 0;
        QByteArray data;
        EXPECT_EQ(hive.openKey(HKEY_CURRENT_USER, key, KEY_QUERY_VALUE, h), ERROR_SUCCESS);
        EXPECT_EQ(hive.queryValue(h, name, t, data, 4096), ERROR_SUCCESS) << name.toStdString();
        hive.closeKey(h);
        if (type)
            *type = t;
        return data;
    }

    // Declared before hive and settings, which are built from them. In one test, main receives a
    // committed HKEY_LOCAL_MACHINE tree.
    std::shared_ptr<platform::MemoryKeyTreeStorage> main = std::make_shared<platform::MemoryKeyTreeStorage>();
    std::shared_ptr<platform::MemoryKeyTreeStorage> area = std::make_shared<platform::MemoryKeyTreeStorage>();
    platform::RegistryHive hive {main, area};
    // Shares the area storage with the hive, so both see the same keys.
    platform::SettingsStore settings {area};
};

} // namespace

TEST_F(RegistryTest, OpeningAMissingKeyRaises2UnlessForced)
{
    Registry r;
    // A missing key raises 2 with its path in the description, and the object stays empty.
    EXPECT_EQ(errorOf([&] { r.KeyOpenCurrentUser("Software\\Firm\\Missing"); }),
        std::make_pair(2, QString("Key not opened: Software\\Firm\\Missing")));
    EXPECT_EQ(r.hCurrentKey(), 0u);
    EXPECT_EQ(r.hKey(), 0u);
    EXPECT_EQ(r.Key(), "");

    // Forcing creates the key and adds the create right. KeyClose resets AccessMode to query only
    // and releases the handle.
    r.KeyOpenCurrentUser("Software\\Firm\\Missing", true);
    EXPECT_NE(r.hCurrentKey(), 0u);
    EXPECT_EQ(r.hKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(r.AccessMode, KEY_QUERY_VALUE | KEY_CREATE_SUB_KEY);
    r.KeyClose();
    EXPECT_EQ(r.AccessMode, KEY_QUERY_VALUE);
    EXPECT_EQ(hive.openHandles(), 0);

    // The machine's keys are read-only: the forced creation fails with 5 and resets the object.
    EXPECT_EQ(errorOf([&] { r.KeyOpenLocalMachine("Software\\Firm", true); }).first, 5);
    EXPECT_EQ(r.hCurrentKey(), 0u);
}

TEST_F(RegistryTest, MembersNeedingMoreRightsReopenTheKey)
{
    Registry r;
    // The key is created once, then opened again with read rights only.
    r.KeyOpenCurrentUser("Software\\Firm", true);
    r.KeyClose();
    r.KeyOpenCurrentUser("Software\\Firm");
    const quint32 readHandle = r.hCurrentKey();
    // setValue needs the set right, so the key is reopened with a new handle. The old handle is
    // closed, leaving one open.
    r.setValue("Count", 1);
    EXPECT_EQ(r.AccessMode, KEY_QUERY_VALUE | KEY_SET_VALUE);
    EXPECT_NE(r.hCurrentKey(), readHandle);
    EXPECT_EQ(hive.openHandles(), 1);

    // A member that cannot get its rights closes and resets the object before raising.
    main->commit(platform::KeyTree::fromText("[HKEY_LOCAL_MACHINE\\Software\\Firm]\n\"v\"=\"x\"\n"));
    r.KeyClose();
    r.KeyOpenLocalMachine("Software\\Firm");
    EXPECT_EQ(r.Value("v"), "x");
    // Reading the machine key works, but writing raises 5, and the object is reset to no key.
    EXPECT_EQ(errorOf([&] { r.setValue("v", "y"); }), std::make_pair(5, QString("Key not opened: Software\\Firm")));
    EXPECT_EQ(r.hCurrentKey(), 0u);
    EXPECT_EQ(r.Key(), "");
    EXPECT_EQ(r.AccessMode, KEY_QUERY_VALUE);
}

TEST_F(RegistryTest, ValuesAreWrittenAndReadByType)
{
    Registry r;
    r.KeyOpenCurrentUser("Software\\Firm", true);
    r.setValue("One", 1);
    r.setValue("Small", Variant::integer(300));
    r.setValue("Byte", Variant::byte(7));
    r.setValue("Text", "abc");
    r.setValue("Double", 1.5);
    r.setValue("Date", value::Date::fromYmd(2026, 12, 14));
    // A negative Long raises 5. Double and Date return without error, yet nothing is stored.
    EXPECT_EQ(errorOf([&] { r.setValue("Negative", -1); }).first, 5);

    quint32 type = 0;
    EXPECT_EQ(rawValue("Software\\Firm", "One", &type), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(type, REG_DWORD);
    // Whole numbers read back as Long, whatever integer type wrote them.
    EXPECT_EQ(r.Value("One"), Variant::longValue(1));
    EXPECT_EQ(r.Value("Small"), Variant::longValue(300));
    EXPECT_EQ(r.Value("Byte"), Variant::longValue(7));
    EXPECT_EQ(r.Value("Text"), "abc");
    for (const char* unwritten : {"Double", "Date", "Negative"})
        EXPECT_EQ(errorOf([&] { r.Value(unwritten); }).first, 2) << unwritten;

    // Values of other types are written straight to the hive.
    quint32 h = 0;
    ASSERT_EQ(hive.openKey(HKEY_CURRENT_USER, "Software\\Firm", KEY_SET_VALUE, h), ERROR_SUCCESS);
    hive.setValue(h, "Max", REG_DWORD, QByteArray("\xff\xff\xff\xff", 4));
    hive.setValue(h, "Binary", REG_BINARY, QByteArray("\x01\x02", 2));
    hive.setValue(h, "Multi", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5));
    hive.setValue(h, "Expand", REG_EXPAND_SZ, platform::KeyTree::textData("%HOME%"));
    hive.setValue(h, "Huge", REG_SZ, QByteArray(1025, 'x'));
    hive.closeKey(h);
    // Max raises 6, binary and multi-string data read as Null, and an expandable string comes back
    // unexpanded. A 1025-byte string raises 234.
    EXPECT_EQ(errorOf([&] { r.Value("Max"); }).first, 6);
    EXPECT_EQ(r.Value("Binary"), Variant::null());
    EXPECT_EQ(r.Value("Multi"), Variant::null());
    EXPECT_EQ(r.Value("Expand"), "%HOME%");
    EXPECT_EQ(errorOf([&] { r.Value("Huge"); }).first, 234);

    r.ValueNameDelete("Text");
    // Deleting a value that is no longer there raises 2 with only the generic description.
    EXPECT_EQ(errorOf([&] { r.ValueNameDelete("Text"); }), std::make_pair(2, QString("Error 2")));
}

TEST_F(RegistryTest, EnumeratesCreatesAndDeletesSubkeys)
{
    Registry r;
    r.KeyOpenCurrentUser("Software\\Firm", true);
    // On a key without subkeys, EOF is set at once and the name is empty.
    r.SubKeyFirst();
    EXPECT_TRUE(r.EOF_SubKey);
    EXPECT_EQ(r.SubKey(), "");

    // The nested create makes Beta a direct subkey. Enumeration ignores case, so alpha comes
    // before Beta.
    r.SubKeyCreate("Beta\\Deep");
    r.SubKeyCreate("alpha");
    r.SubKeyCreate("Gamma");
    QStringList seen;
    for (r.SubKeyFirst(); !r.EOF_SubKey; r.SubKeyNext())
        seen << r.SubKey();
    EXPECT_EQ(seen, (QStringList {"alpha", "Beta", "Gamma"}));

    EXPECT_EQ(errorOf([&] { r.SubKeyDelete("Beta"); }).first, 5); // it has a subkey
    EXPECT_EQ(errorOf([&] { r.SubKeyDelete("Missing"); }), std::make_pair(2, QString("Error 2")));
    r.SubKeyDelete("alpha");
    r.SubKeyFirst();
    // After alpha is deleted, Beta comes first.
    EXPECT_EQ(r.SubKey(), "Beta");
}

TEST_F(RegistryTest, ValueEnumerationStopsWithError234AtOversizedData)
{
    Registry r;
    r.KeyOpenCurrentUser("Software\\Firm", true);
    r.ValueNameFirst();
    EXPECT_TRUE(r.EOF_ValueName);
    r.setValue("first", "1");
    r.setValue("long", QString(255, 'x')); // 256 bytes with the terminating NUL
    r.setValue("after", "2");
    r.ValueNameFirst();
    EXPECT_EQ(r.ValueName(), "first");
    EXPECT_FALSE(r.EOF_ValueName);
    // The oversized value raises 234, sets EOF and empties the name.
    EXPECT_EQ(errorOf([&] { r.ValueNameNext(); }).first, 234);
    EXPECT_TRUE(r.EOF_ValueName);
    EXPECT_EQ(r.ValueName(), "");
    r.ValueNameNext(); // the index moved on past the failing value
    EXPECT_EQ(r.ValueName(), "after");
    r.ValueNameNext();
    EXPECT_TRUE(r.EOF_ValueName);
}

TEST_F(RegistryTest, SeesTheSettingsTheOptionsStoreWrites)
{
    {
        Opt opt;
        // Opt writes Interface\Config in direct mode, so the key is in the area before Registry
        // opens it.
        opt.Init(std::nullopt, std::nullopt, "Config", true);
        opt.setItem("UseOld", true);
    }
    Registry r;
    // The settings appear under Software\Program Settings followed by the application and section
    // path.
    r.KeyOpenCurrentUser("Software\\Program Settings\\Tarvelo\\TLX5\\Interface\\Config");
    EXPECT_EQ(r.Value("UseOld"), "Boolean>True");
    // A string written through Registry in the stored form is decoded by Opt into a Boolean.
    r.setValue("ExcelManual", "Boolean>True");
    Opt reader;
    reader.Init(std::nullopt, std::nullopt, "Config", true);
    EXPECT_EQ(reader.Item("ExcelManual"), true);
}
