#pragma once
// An INI text in memory: sections in the order of their creation, each a header line "[name]" and
// entry lines "name=value" (or the bare name for an empty value) in the order of their last write.
// Section and entry names compare without regard to letter case; a section keeps the spelling of its
// creation, an entry the spelling and value of its last write.
//
// Stream joins the lines with CR LF, puts an empty line after every section and so ends with one
// CR LF. Files are read through TextFileRead (decoded by their mark) and written as ANSI text.

#include "foundation/KeyedList.h"

#include <QString>
#include <memory>

namespace service {

class IniFile4 {
public:
    struct Section {
        QString header;  // "[" + name + "]"
        foundation::KeyedList<QString> lines;  // entry name -> its line
    };
    using SectionList = foundation::KeyedList<std::shared_ptr<Section>>;

    const SectionList& Sections() const { return m_sections; }

    // Sets the path and reads that file (ReadFile).
    void setFilePath(const QString& path) { ReadFile(path); }
    QString FilePath() const { return m_filePath; }
    // Empties the model; FilePath stays.
    void Clear() { m_sections.clear(); }
    // Empties the model, takes a non-empty path as FilePath and reads that file line by line: text
    // outside a section, lines without "=" or starting with it, and headers without "]" are
    // skipped. A missing file, or a line longer than 32,767 characters, ends the read silently.
    void ReadFile(const QString& path);
    // Creates the section when it is missing.
    void setSection(const QString& name);
    void setValue(const QString& section, const QString& name, const QString& value);
    // The text after the first "=" of the entry's line, the whole line when it has none (a bare
    // entry gives its name); "" when the section or the entry is missing.
    QString Value(const QString& section, const QString& name) const;
    // The entry's whole line; "" when the section or the entry is missing.
    QString ValueFull(const QString& section, const QString& name) const;
    // Writes Stream as ANSI text to the path (or FilePath when the path is ""), which becomes FilePath.
    // Nothing is written without a path or without sections. Raises value::Error as TextFileSave.
    void WriteFile(const QString& path, bool overwrite);
    QString Stream() const;
    // Removes the file at FilePath unless it is read-only; failures are ignored.
    void Delete() const;
    // The file at FilePath exists; false without a path.
    bool Exists() const;

private:
    void LineParse(const QString& line);

    SectionList m_sections;
    QString m_filePath;
    QString msSection;
};

}  // namespace service
