#pragma once
// A PDF written so that a print either lands whole or leaves everything as it was: the writer writes
// into a new temporary file beside the target (platform::ReplacementFile, which also removes what
// killed prints left there), every write checked; commit() puts it on the disk and renames it over
// the target, whose mode it keeps. A target that is read-only is refused before anything is written.
// Every failure raises value::Error 75 "Nicht gedruckt: <Datei>: <Grund>" and removes the temporary
// file, as does an object destroyed without commit() (a stopped print).
//
//   PdfTargetFile file(target);            // may raise
//   QPainter painter(&file.writer());  ... painter.end();
//   file.commit();                         // may raise

#include "platform/ReplacementFile.h"
#include "value/Error.h"

#include <QString>
#include <memory>

class QPdfWriter;

namespace host {

class CheckedFileDevice;

class PdfTargetFile {
public:
    explicit PdfTargetFile(const QString& target);
    ~PdfTargetFile();
    PdfTargetFile(const PdfTargetFile&) = delete;
    PdfTargetFile& operator=(const PdfTargetFile&) = delete;

    QPdfWriter& writer() { return *m_writer; }
    const QString& target() const { return m_target; }
    // False once a write failed (the print may stop at once: the file will not be committed).
    bool writing() const;
    // After the painter ended: checks the writes, syncs the file and renames it over the target.
    void commit();
    // The error of a print of `file` that failed for `reason`.
    static value::Error notPrinted(const QString& file, const QString& reason);

private:
    [[noreturn]] void fail(const QString& reason);

    QString m_target;
    platform::ReplacementFile m_replacement;
    std::unique_ptr<CheckedFileDevice> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

}  // namespace host
