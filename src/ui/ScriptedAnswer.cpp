/*
 * Turns a script's JSON object or its line of text into a ScriptedAnswer.
 */
#include "ui/ScriptedAnswer.h"

#include "value/Error.h"

namespace ui {

ScriptedAnswer ScriptedAnswer::fromJson(const QJsonObject& object)
{
    if (object.value(QStringLiteral("cancel")).toBool())
        return cancelled();
    // A "values" object takes precedence; the other members are then ignored.
    if (object.value(QStringLiteral("values")).isObject())
        return with(object.value(QStringLiteral("values")).toObject().toVariantMap());
    // Without it, every member except "cancel" is a value; a false "cancel" is dropped here.
    QVariantMap values = object.toVariantMap();
    values.remove(QStringLiteral("cancel"));
    return with(values);
}

ScriptedAnswer ScriptedAnswer::fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
        return cancelled();
    QStringList parts;
    QString part;
    bool quoted = false;
    // Quotes toggle quoting and are dropped; a comma inside them stays in the value. Name="a,b",
    // N=3 gives Name as a,b and N as 3.
    for (QChar c : trimmed) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            parts.append(part);
            part.clear();
        } else
            part += c;
    }
    parts.append(part);
    QVariantMap values;
    for (const QString& p : parts) {
        // Empty parts, such as one after a trailing comma, are skipped.
        if (p.trimmed().isEmpty())
            continue;
        // The part is split at the first '=', so a value may hold more '=' signs.
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq < 0)
            throw value::Error(
                value::err::InvalidProcedureCall, QStringLiteral("Skriptantwort ohne '=': %1").arg(p.trimmed()));
        // Values stay strings; a later name overwrites an earlier one.
        values.insert(p.left(eq).trimmed(), p.mid(eq + 1).trimmed());
    }
    return with(values);
}

} // namespace ui
