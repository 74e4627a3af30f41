#pragma once
// The suite's trace: one line per call of SuiteInterface.Trace, appended to a file: the time, the
// source and the values, separated by tabs (values left out are skipped; Null is written as "Null").
// The default file is $XDG_STATE_HOME/tarvelo/trace.log (~/.local/state when the variable is unset).

#include "value/Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace suite {

class TraceLog {
public:
    explicit TraceLog(QString path = defaultPath())
        : m_path(std::move(path))
    {
    }
    static QString defaultPath();

    const QString& path() const { return m_path; }
    // Appends one line; error 75 when the file cannot be written.
    void write(const QString& source, const std::vector<value::Variant>& values);
    // Appends one line per line of a list, each as write(source, {list, line}) writes it, all with the
    // same time and the file opened once (a list may hold hundreds of thousands of lines); error 75 when
    // the file cannot be written.
    void writeList(const QString& source, const QString& list, const QStringList& lines);
    // The lines of the file (for tests and the headless host).
    QStringList lines() const;

    // The text a value is written as.
    static QString textOf(const value::Variant& v);

private:
    QString m_path;
};

} // namespace suite
