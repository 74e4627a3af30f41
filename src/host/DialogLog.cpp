/*
 * Turns one recorded dialog call into log lines: a head line with kind, caption, the shown values
 * as compact JSON and the outcome, then the changes found by walking the answered values against
 * the shown ones. QVariantMap and QJsonObject both keep keys sorted, which makes the field order
 * the same on every run.
 */
#include "host/DialogLog.h"

#include "ui/ScriptedFormUi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace host {

namespace {

QString json(const QVariantMap& values)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
}

// Needed because a QJsonDocument holds only an object or an array; e.g. [true] becomes true and
// ["1020"] becomes "1020".
QString json(const QVariant& value)
{
    // A lone value as JSON: the one element of an array, without its brackets.
    const QByteArray text = QJsonDocument(QJsonArray {QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

void addChanges(QStringList& lines, const QString& prefix, const QVariantMap& shown, const QVariantMap& answered)
{
    // Only answered fields are walked; a field shown but missing from the answer gives no line.
    for (auto it = answered.begin(); it != answered.end(); ++it) {
        const QString name = prefix + it.key();
        const auto before = shown.find(it.key());
        if (before == shown.end()) {
            lines << QStringLiteral("  %1: %2").arg(name, json(it.value()));
            continue;
        }
        // Two nested maps are compared key by key with a dotted name, e.g. a check list key 1020
        // under Accounts gives "Accounts.1020".
        if (before->typeId() == QMetaType::QVariantMap && it->typeId() == QMetaType::QVariantMap) {
            addChanges(lines, name + QLatin1Char('.'), before->toMap(), it->toMap());
            continue;
        }
        const QString from = json(*before);
        const QString to = json(it.value());
        // Values are compared as JSON text, so two variants that write the same JSON count as
        // unchanged.
        if (from != to)
            lines << QStringLiteral("  %1: %2 -> %3").arg(name, from, to);
    }
}

} // namespace

QStringList dialogLogLines(const ui::ScriptedCall& call)
{
    // The first matching case wins: an unscripted call is reported as such even when it is also
    // marked canceled or refused.
    const QString outcome = !call.scripted ? QStringLiteral("ohne Antwort abgebrochen")
        : call.canceled                    ? QStringLiteral("abgebrochen")
        : !call.refused.isEmpty()          ? QStringLiteral("Eingabe in %1 abgelehnt").arg(call.refused)
                                           : QStringLiteral("bestätigt");
    QStringList lines {
        QStringLiteral("Dialog %1 \"%2\": %3 -> %4").arg(call.kind, call.caption, json(call.shown), outcome)};
    addChanges(lines, QString(), call.shown, call.answered);
    return lines;
}

} // namespace host
