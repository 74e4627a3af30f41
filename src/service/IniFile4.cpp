/*
 * Reads, edits and writes an INI text held as a keyed list of sections, each with a keyed list of
 * entry lines. ReadFile splits the decoded file on any line ending and feeds each line to
 * LineParse. LineParse keeps the current section in msSection and stores entries through setValue.
 * setValue creates the section on demand and replaces an entry by removing and re-adding it.
 * Stream joins headers and lines back into text for WriteFile, and Value and ValueFull read single
 * entries.
 */
#include "service/IniFile4.h"

#include "foundation/TextFunctions.h"
#include "service/modTextStream.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace service {

namespace {

constexpr qsizetype LongestLine = 32767;

// The header from the character after its first ";"; the whole header when it holds none.
QString TextAfterSemicolon(const QString& text)
{
    const qsizetype at = text.indexOf(u';');
    return at < 0 ? text : text.mid(at + 1);
}

}  // namespace

void IniFile4::ReadFile(const QString& path)
{
    // Clear keeps the path, so ReadFile("") rereads the current FilePath.
    Clear();
    if (!path.isEmpty())
        m_filePath = path;
    // Without this reset, a section left open at the end of an earlier read would catch the lines
    // that come before the first header.
    msSection.clear();
    if (m_filePath.isEmpty())
        return;
    // Accepts CR LF, a lone CR and a lone LF, so files from any platform split into the same
    // lines.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = TextFileRead(m_filePath).split(lineEnd);
    for (const QString& line : lines) {
        // An over-long line stops the read; the sections and entries read before it stay.
        if (line.size() > LongestLine)
            return;
        LineParse(line);
    }
}

void IniFile4::LineParse(const QString& line)
{
    const QString text = foundation::Trim(line);
    if (text.isEmpty())
        return;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return;
        // Text after "]" is ignored, so "[Daten] x" gives the section Daten.
        msSection = text.mid(1, close - 1);
        setSection(msSection);
        return;
    }
    if (msSection.isEmpty())
        return;
    // The arithmetic below reads the result as a one-based position, so 0 (no "=") and 1 (a
    // leading "=") are skipped. "Name=Wert" gives 5, the name left(4) = "Name" and the value
    // mid(5) = "Wert"; spaces next to "=" stay in both parts.
    const int equals = foundation::StrFindAny(text, QStringLiteral("="));
    if (equals <= 1)
        return;
    setValue(msSection, text.left(equals - 1), text.mid(equals));
}

void IniFile4::setSection(const QString& name)
{
    if (m_sections.contains(name))
        return;
    auto section = std::make_shared<Section>();
    section->header = QStringLiteral("[") + name + QStringLiteral("]");
    m_sections.add(name, std::move(section));
}

void IniFile4::setValue(const QString& section, const QString& name, const QString& value)
{
    setSection(section);
    Section& s = **m_sections.find(section);
    s.lines.remove(name);
    s.lines.add(name, value.isEmpty() ? name : name + QStringLiteral("=") + value);
}

QString IniFile4::ValueFull(const QString& section, const QString& name) const
{
    const std::shared_ptr<Section>* s = m_sections.find(section);
    if (!s)
        return {};
    const QString* line = (*s)->lines.find(name);
    return line ? *line : QString();
}

QString IniFile4::Value(const QString& section, const QString& name) const
{
    const QString line = ValueFull(section, name);
    const qsizetype equals = line.indexOf(u'=');
    // A line without "=", or one ending in it, is returned whole, so "Name=" gives "Name=".
    if (equals < 0 || equals == line.size() - 1)
        return line;
    return line.mid(equals + 1);
}

QString IniFile4::Stream() const
{
    QString stream;
    const auto add = [&stream](const QString& line) {
        if (!stream.isEmpty())
            stream += QStringLiteral("\r\n");
        stream += line;
    };
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const Section& s = *m_sections.at(i);
        // Only the part of the header after its first ";" is written, so only a header that holds
        // ";" is shortened.
        add(TextAfterSemicolon(s.header));
        for (qsizetype j = 0; j < s.lines.size(); ++j)
            if (!s.lines.at(j).startsWith(u'['))
                add(s.lines.at(j));
        add(QString());
    }
    return stream;
}

void IniFile4::WriteFile(const QString& path, bool overwrite)
{
    if (!path.isEmpty())
        m_filePath = path;
    // An empty model writes nothing, so an existing file is left as it is.
    if (m_filePath.isEmpty() || m_sections.size() == 0)
        return;
    TextFileSave(m_filePath, Stream(), QString(), overwrite);
}

void IniFile4::Delete() const
{
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    // Only a file with owner write permission is removed; the result of remove is not checked.
    if (file.permissions() & QFileDevice::WriteOwner)
        file.remove();
}

bool IniFile4::Exists() const
{
    return !m_filePath.isEmpty() && QFileInfo(m_filePath).isFile();
}

}  // namespace service
