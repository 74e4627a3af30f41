/*
 * Reads arguments as name-value pairs: {"--suite", "/a"} gives --suite = /a. A name that is not
 * allowed, or one without a value, fails; an empty list gives an empty hash, and a repeated name
 * keeps its last value.
 */
#include "host/HostCommands.h"

#include <QTextStream>

namespace host {

std::optional<QHash<QString, QString>> namedArguments(
    const QStringList& arguments, const QStringList& allowed, QTextStream& err)
{
    QHash<QString, QString> named;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        if (!allowed.contains(name)) {
            err << "Unbekanntes Argument: " << name << Qt::endl;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            err << "Wert fehlt: " << name << Qt::endl;
            return std::nullopt;
        }
        named.insert(name, arguments[i + 1]);
    }
    return named;
}

} // namespace host
