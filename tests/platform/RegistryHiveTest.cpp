/*
 * Tests RegistryHive, a registry-style interface with handles over two key trees. One is a main
 * tree. The other is a settings area that appears under HKEY_CURRENT_USER\Software\Program
 * Settings and is the same storage a SettingsStore reads and writes. The tests go through open,
 * create, value and delete calls and check the error codes returned, the access rights of each
 * handle, read-only machine keys and that data persists in KeyTreeFile files.
 */
#include "platform/RegistryHive.h"
#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"

#include "support/ValueTesting.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::reg;

namespace {

// The hive and settings share `area`, so a save through either one is seen by the other. The
// storages are declared before the hive and settings, so they exist when those members are built.
struct MemoryHive {
    std::shared_ptr<MemoryKeyTreeStorage> main = std::make_shared<MemoryKeyTreeStorage>();
    std::shared_ptr<MemoryKeyTreeStorage> area = std::make_shared<MemoryKeyTreeStorage>();
    RegistryHive hive {main, area};
    SettingsStore settings {area};

    // A failed open is reported without stopping the test and returns the handle 0.
    quint32 open(quint32 root, const QString& path, quint32 access)
    {
        quint32 h = 0;
        EXPECT_EQ(hive.openKey(root, path, access, h), ERROR_SUCCESS) << path.toStdString();
        return h;
    }
    // Asks for indices from 0 upward until a call returns anything but ERROR_SUCCESS.
    QStringList subkeys(quint32 key)
    {
        QStringList names;
        QString name;
        for (quint32 i = 0; hive.enumKey(key, i, name) == ERROR_SUCCESS; ++i)
            names << name;
        return names;
    }
};

} // namespace

TEST(RegistryHive, ShowsTheSettingsAreaUnderTheCurrentUser)
{
    MemoryHive m;
    // A section and a key written through the settings store appear as one key path,
    // Tarvelo\TLX5\Interface\Config, under Program Settings.
    m.settings.save("Tarvelo\\TLX5", "Interface\\Config", "UseOld", "Boolean>True");

    EXPECT_EQ(m.subkeys(HKEY_CURRENT_USER), QStringList {"Software"});
    const quint32 software = m.open(HKEY_CURRENT_USER, "Software", KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
    EXPECT_EQ(m.subkeys(software), QStringList {"Program Settings"});

    const quint32 config = m.open(HKEY_CURRENT_USER, "Software\\Program Settings\\Tarvelo\\TLX5\\Interface\\Config",
        KEY_QUERY_VALUE | KEY_SET_VALUE);
    quint32 type = 0;
    QByteArray data;
    EXPECT_EQ(m.hive.queryValue(config, "UseOld", type, data, 1024), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(KeyTree::dataText(data), "Boolean>True");

    EXPECT_EQ(m.hive.setValue(config, "ExcelManual", REG_SZ, KeyTree::textData("Boolean>False")), ERROR_SUCCESS);
    EXPECT_EQ(m.settings.read("Tarvelo\\TLX5", "Interface\\Config", "ExcelManual"), "Boolean>False");
    // The area's keys are only shown under the current user; writing them leaves the main tree's
    // root without subkeys.
    EXPECT_TRUE(m.main->tree().root().subkeys().empty()); // nothing of the area lands in the main tree

    // The area and the keys leading to it cannot be deleted.
    EXPECT_EQ(m.hive.deleteKey(software, "Program Settings"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(m.hive.closeKey(config), ERROR_SUCCESS);
    EXPECT_EQ(m.hive.closeKey(software), ERROR_SUCCESS);
    // openHandles counts handles not yet closed; with both closed it is 0.
    EXPECT_EQ(m.hive.openHandles(), 0);
}

TEST(RegistryHive, ResultCodesOfKeysAndAccess)
{
    MemoryHive m;
    quint32 h = 0;
    // A failed open leaves the handle at 0.
    EXPECT_EQ(m.hive.openKey(HKEY_CURRENT_USER, "Software\\Missing", KEY_QUERY_VALUE, h), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(h, 0u);
    // createKey makes every missing key on the path. The area's "Program Settings" is listed after
    // "Firm".
    EXPECT_EQ(m.hive.createKey(HKEY_CURRENT_USER, "Software\\Firm\\App\\Deep", KEY_QUERY_VALUE, h), ERROR_SUCCESS);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(m.subkeys(m.open(HKEY_CURRENT_USER, "Software", KEY_ENUMERATE_SUB_KEYS)),
        (QStringList {"Firm", "Program Settings"}));

    // Rights are checked per handle.
    EXPECT_EQ(m.hive.setValue(h, "x", REG_SZ, KeyTree::textData("1")), ERROR_ACCESS_DENIED);
    QString name;
    EXPECT_EQ(m.hive.enumKey(h, 0, name), ERROR_ACCESS_DENIED);
    const quint32 app = m.open(HKEY_CURRENT_USER, "Software\\Firm\\App", KEY_CREATE_SUB_KEY);
    EXPECT_EQ(m.hive.deleteKey(app, "Missing"), ERROR_FILE_NOT_FOUND);
    const quint32 firm = m.open(HKEY_CURRENT_USER, "Software\\Firm", KEY_CREATE_SUB_KEY);
    // A key that still has subkeys cannot be deleted. Once "Deep" is gone, the handle h that was
    // open on it answers ERROR_KEY_DELETED, and after closing it every use answers
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(m.hive.deleteKey(firm, "App"), ERROR_ACCESS_DENIED); // it still has a subkey
    EXPECT_EQ(m.hive.deleteKey(app, "Deep"), ERROR_SUCCESS);
    quint32 type = 0;
    QByteArray data;
    EXPECT_EQ(m.hive.queryValue(h, "x", type, data, 1024), ERROR_KEY_DELETED);
    EXPECT_EQ(m.hive.closeKey(h), ERROR_SUCCESS);
    EXPECT_EQ(m.hive.closeKey(h), ERROR_INVALID_HANDLE);
    EXPECT_EQ(m.hive.queryValue(h, "x", type, data, 1024), ERROR_INVALID_HANDLE);

    // The machine's keys are read-only for the user.
    EXPECT_EQ(m.hive.createKey(HKEY_LOCAL_MACHINE, "Software\\Firm", KEY_QUERY_VALUE, h), ERROR_ACCESS_DENIED);
    // Machine keys come only from the main tree's HKEY_LOCAL_MACHINE branch. Opening them with
    // KEY_SET_VALUE is denied, while a read-only open works with any case in key and value names.
    m.main->commit(KeyTree::fromText("[HKEY_LOCAL_MACHINE\\Software\\Firm]\n\"v\"=\"1\"\n"));
    EXPECT_EQ(
        m.hive.openKey(HKEY_LOCAL_MACHINE, "Software\\Firm", KEY_QUERY_VALUE | KEY_SET_VALUE, h), ERROR_ACCESS_DENIED);
    const quint32 machine = m.open(HKEY_LOCAL_MACHINE, "software\\firm", KEY_QUERY_VALUE);
    EXPECT_EQ(m.hive.queryValue(machine, "V", type, data, 1024), ERROR_SUCCESS);
    // Writing straight to the predefined machine handle is denied too.
    EXPECT_EQ(m.hive.setValue(HKEY_LOCAL_MACHINE, "v", REG_SZ, {}), ERROR_ACCESS_DENIED);
}

TEST(RegistryHive, ValuesEnumerateInOrderAndReportOversizedData)
{
    MemoryHive m;
    quint32 key = 0;
    ASSERT_EQ(
        m.hive.createKey(HKEY_CURRENT_USER, "Software\\Firm", KEY_QUERY_VALUE | KEY_SET_VALUE, key), ERROR_SUCCESS);
    m.hive.setValue(key, "small", REG_SZ, KeyTree::textData("abc"));
    m.hive.setValue(key, "big", REG_BINARY, QByteArray(300, 'x'));
    m.hive.setValue(key, "last", REG_DWORD, QByteArray(4, '\0'));

    QString name;
    EXPECT_EQ(m.hive.enumValue(key, 0, name, 256, 255), ERROR_SUCCESS);
    EXPECT_EQ(name, "small");
    // With these limits, the 300-byte value at index 1 gives ERROR_MORE_DATA, yet listing goes on
    // at index 2.
    EXPECT_EQ(m.hive.enumValue(key, 1, name, 256, 255), ERROR_MORE_DATA);
    EXPECT_EQ(m.hive.enumValue(key, 2, name, 256, 255), ERROR_SUCCESS);
    EXPECT_EQ(name, "last");
    EXPECT_EQ(m.hive.enumValue(key, 3, name, 256, 255), ERROR_NO_MORE_ITEMS);

    quint32 type = 0;
    QByteArray data;
    // A size of 299 is one byte short of the 300-byte value; 300 fits exactly.
    EXPECT_EQ(m.hive.queryValue(key, "big", type, data, 299), ERROR_MORE_DATA);
    EXPECT_EQ(m.hive.queryValue(key, "big", type, data, 300), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // Deleting ignores case, so "BIG" removes "big", and a second delete finds nothing.
    EXPECT_EQ(m.hive.deleteValue(key, "BIG"), ERROR_SUCCESS);
    EXPECT_EQ(m.hive.deleteValue(key, "big"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(m.hive.queryValue(key, "big", type, data, 1024), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryHive, PersistsInFilesSharedWithTheSettingsArea)
{
    QTemporaryDir dir;
    auto areaFile = [&] { return std::make_shared<KeyTreeFile>(dir.filePath("settings.conf")); };
    {
        RegistryHive hive(std::make_shared<KeyTreeFile>(dir.filePath("registry.conf")), areaFile());
        quint32 key = 0;
        ASSERT_EQ(hive.createKey(HKEY_CURRENT_USER, "Software\\Firm", KEY_SET_VALUE, key), ERROR_SUCCESS);
        // These four bytes are the dword 20, least significant byte first.
        hive.setValue(key, "n", REG_DWORD, QByteArray("\x14\0\0\0", 4));
        hive.closeKey(key);
        ASSERT_EQ(hive.createKey(HKEY_CURRENT_USER, "Software\\Program Settings\\App\\Sec", KEY_SET_VALUE, key),
            ERROR_SUCCESS);
        hive.setValue(key, "k", REG_SZ, KeyTree::textData("String>v"));
    }
    EXPECT_EQ(SettingsStore(areaFile()).read("App", "Sec", "k"), "String>v");

    RegistryHive again(std::make_shared<KeyTreeFile>(dir.filePath("registry.conf")), areaFile());
    quint32 key = 0;
    ASSERT_EQ(again.openKey(HKEY_CURRENT_USER, "Software\\Firm", KEY_QUERY_VALUE, key), ERROR_SUCCESS);
    quint32 type = 0;
    QByteArray data;
    EXPECT_EQ(again.queryValue(key, "n", type, data, 1024), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, QByteArray("\x14\0\0\0", 4));
}
