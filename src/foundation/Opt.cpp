#include "foundation/Opt.h"

#include "foundation/TextFunctions.h"
#include "platform/EventPump.h"
#include "platform/SettingsStore.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace foundation {

using value::Variant;

namespace {

const QStringList& storedTypeNames()
{
    static const QStringList names {"String", "Long", "Integer", "Currency", "Double", "Single", "Boolean", "Date",
        "Byte", "Decimal", "Variant", "Null"};
    return names;
}

QString EncodeValue(const Variant& item)
{
    const QString typeName = item.typeName();
    const QString text = item.isNull() || item.isEmpty() ? QString() : value::CStr(item);
    return (storedTypeNames().contains(typeName) ? typeName : QStringLiteral("String")) + QLatin1Char('>') + text;
}

Variant convertText(const QString& typeName, const QString& text)
{
    if (typeName == u"Long")
        return Variant::longValue(value::CLng(text));
    if (typeName == u"Integer")
        return Variant::integer(value::CInt(text));
    if (typeName == u"Currency")
        return value::CCur(text);
    if (typeName == u"Double" || typeName == u"Decimal")
        return value::CDbl(text);
    if (typeName == u"Single")
        return value::CSng(text);
    if (typeName == u"Byte")
        return Variant::byte(value::CByte(text));
    if (typeName == u"Date")
        return value::CDate(text);
    if (typeName == u"Boolean")
        return value::CBool(text);
    if (typeName == u"Null")
        return Variant::null();
    return text; // String, Variant and unknown names
}

// The text form of stored (Error 94 for Null); with a default given, a text that names no type takes
// the default's type.
Variant DecodeValue(const Variant& stored, const Variant& defaultValue = Variant::missing())
{
    const QString text = value::CStr(stored);
    const qsizetype mark = text.indexOf(QLatin1Char('>'));
    QString typeName = mark < 0 ? QString() : text.left(mark);
    const QString valueText = mark < 0 ? text : text.mid(mark + 1);
    if (typeName.isEmpty() && !defaultValue.isMissing())
        typeName = defaultValue.typeName();

    if (valueText.isEmpty()) {
        if (typeName == u"Boolean")
            return false;
        if (typeName == u"Null")
            return Variant::null();
        if (typeName == u"String" || typeName == u"Variant")
            return QString();
        return Variant();
    }
    Variant result = typeName == u"Boolean" ? Variant(false) : Variant::integer(0);
    try {
        result = convertText(typeName, valueText);
    } catch (const value::Error&) {
        // A stored text that does not convert gives the type's empty value.
    }
    return result;
}

} // namespace

Opt::Opt()
    : m_basePath(QStringLiteral("Tarvelo\\TLX5"))
    , m_progPath(QStringLiteral("Interface"))
    , m_optionsPath(QStringLiteral("Options"))
{
    SplitFullPath();
}

Opt::~Opt()
{
    try {
        SaveItems();
    } catch (...) {
        // A destructor must not throw; settings that cannot be written keep their old values.
    }
}

void Opt::Init(const std::optional<QString>& thisBasePath, const std::optional<QString>& thisModulePath,
    const std::optional<QString>& thisFolderPath, bool thisDirectMode)
{
    if (thisBasePath)
        m_basePath = *thisBasePath;
    if (thisModulePath)
        m_progPath = *thisModulePath;
    if (thisFolderPath)
        m_optionsPath = *thisFolderPath;
    m_directMode = thisDirectMode;
    SplitFullPath();
    LoadItems();
}

void Opt::SplitFullPath()
{
    m_basePath = Trim(m_basePath);
    m_progPath = Trim(m_progPath);
    m_optionsPath = Trim(m_optionsPath);
    m_fullPath = m_basePath;
    for (const QString& part : {m_progPath, m_optionsPath}) {
        if (part.isEmpty())
            continue;
        if (!m_fullPath.isEmpty())
            m_fullPath += QLatin1Char('\\');
        m_fullPath += part;
    }
    m_fullPath = StrReplace(m_fullPath, QStringLiteral("\\\\"), QStringLiteral("\\"));

    const QStringList parts = m_fullPath.split(QLatin1Char('\\'));
    if (parts.size() >= 3) {
        m_appName = parts[0] + QLatin1Char('\\') + parts[1];
        m_section = parts.mid(2).join(QLatin1Char('\\'));
    } else {
        m_appName = parts[0];
        m_section = parts.value(1);
    }
}

void Opt::LoadItems()
{
    m_cache.emplace();
    m_deletedKeys.clear();
    for (const platform::SettingPair& pair : platform::settings().readSection(m_appName, m_section))
        m_cache->Replace(pair.first, DecodeValue(pair.second));
}

OptItems& Opt::cache()
{
    if (!m_cache)
        LoadItems();
    return *m_cache;
}

OptItems& Opt::Items()
{
    return cache();
}

Variant Opt::Item(const QString& key, const Variant& defaultValue)
{
    OptItems& items = cache();
    Variant item;
    if (m_directMode)
        item = DecodeValue(platform::settings().read(m_appName, m_section, key));
    else if (items.Exists(key))
        item = items.Item(key);
    if (!defaultValue.isMissing())
        item = DecodeValue(item, defaultValue);
    items.Replace(key, item);
    return item;
}

void Opt::setItem(const QString& key, const Variant& item)
{
    OptItems& items = cache();
    if (m_directMode)
        platform::settings().save(m_appName, m_section, key, EncodeValue(item));
    items.Replace(key, item);
}

void Opt::ItemDel(const QString& key)
{
    OptItems& items = cache();
    if (m_directMode)
        platform::settings().deleteKey(m_appName, m_section, key);
    items.Remove(key);
    if (!m_deletedKeys.contains(key))
        m_deletedKeys.append(key);
}

void Opt::ItemDelAll()
{
    m_cache.reset();
    try {
        platform::settings().deleteSection(m_appName, m_section);
    } catch (const value::Error&) {
        // A section that is not there needs no deleting.
    }
    m_cache.emplace();
    m_deletedKeys.clear();
}

void Opt::Update()
{
    SaveItems();
}

void Opt::SaveItems()
{
    try {
        cache();
    } catch (const value::Error&) {
        // Nothing readable stored: the keys in memory are written as they are.
    }
    // Events pumped between the keys still see the stored section as it was: it is written in one step
    // after the last key.
    QList<platform::SettingPair> written;
    if (m_cache) {
        const OptItems items = *m_cache; // an event may change the cache
        for (const OptItems::Entry& entry : items) {
            try {
                written.append({entry.first, EncodeValue(entry.second)});
            } catch (const value::Error&) {
                // A value without text keeps the text stored before.
            }
            pumpEvents();
        }
    }
    try {
        platform::settings().saveSection(m_appName, m_section, m_deletedKeys, written);
    } catch (const value::Error&) {
        // Settings that cannot be written keep their old values; the options stay usable in memory.
    }
    m_deletedKeys.clear();
    m_cache.reset();
    pumpEvents();
}

void Opt::pumpEvents()
{
    try {
        platform::eventPump().processEvents();
    } catch (const value::Error&) {
        // A pump that fails only delays the host's events.
    }
}

} // namespace foundation
