#pragma once
// The parts of an .xlsx/.xltx file (a zip archive of XML parts), read through libzip: a part as a
// sequential device that decompresses while it is read, and the relationships of a part.

#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>

struct zip;

namespace xl {

class XlsxPackage {
public:
    // Error 1004 when the file is missing or is no zip archive.
    explicit XlsxPackage(const QString& path);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // The namespace of relationship ids in the parts ("r:id").
    static const QString RelationshipsNamespace;

    const QString& path() const { return m_path; }
    // A part by its name inside the archive ("xl/workbook.xml"); nullptr when there is none. The
    // device reads from the package and must not outlive it, and fails past the part's stated size.
    // Error 1004 before anything is unpacked when the part would unpack to more than a sheet of
    // 1,048,576 rows needs (2 GiB), or a part over 1 MiB to more than 100 times its packed size.
    std::unique_ptr<QIODevice> open(const QString& part) const;
    // The relationships of a part by id. Targets inside the archive are resolved to part names;
    // external targets (TargetMode "External") are kept as written. Empty when there are none.
    struct Relationship {
        QString type; // the last step of the type's URI: "worksheet", "styles", "hyperlink", ...
        QString target;
    };
    QHash<QString, Relationship> relationships(const QString& part) const;
    // The part of the main document ("xl/workbook.xml" as a rule).
    QString workbookPart() const;

    // Raises Error 1004: the file is no readable spreadsheet file.
    [[noreturn]] void fail() const;

private:
    QString m_path;
    zip* m_archive = nullptr;
};

} // namespace xl
