#include "host/RunScript.h"

#include "launcher/ModuleDatabases.h"
#include "value/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace host {

namespace {

[[noreturn]] void fault(const QString& where, const QString& what)
{
    throw value::Error(value::err::InvalidProcedureCall, where + QStringLiteral(": ") + what);
}

void requireKnownKeys(const QJsonObject& object, const QStringList& known, const QString& where)
{
    for (const QString& key : object.keys())
        if (!known.contains(key))
            fault(where, QStringLiteral("unbekannter Eintrag \"%1\"").arg(key));
}

QString textOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined())
        return QString();
    if (!v.isString())
        fault(where, QStringLiteral("\"%1\" muss ein Text sein").arg(key));
    return v.toString();
}

ui::ScriptedAnswer dialogAnswer(const QJsonValue& v, const QString& where)
{
    if (v.isObject())
        return ui::ScriptedAnswer::fromJson(v.toObject());
    if (v.isString()) {
        try {
            return ui::ScriptedAnswer::fromText(v.toString());
        } catch (const value::Error& e) {
            fault(where, e.description());
        }
    }
    fault(where, QStringLiteral("eine Antwort ist ein Objekt oder ein Text"));
}

ui::Answer boxAnswer(const QJsonValue& v, const QString& where)
{
    for (int n = int(ui::Answer::OK); n <= int(ui::Answer::No); ++n)
        if (v.toString() == ui::answerName(ui::Answer(n)))
            return ui::Answer(n);
    fault(where, QStringLiteral("unbekannte Antwort \"%1\" (OK, Cancel, Abort, Retry, Ignore, Yes, No)").arg(v.toString()));
}

QJsonArray arrayOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        fault(where, QStringLiteral("\"%1\" muss eine Liste sein").arg(key));
    return v.toArray();
}

ScriptAnswers answersOf(const QJsonObject& object, const QString& where)
{
    ScriptAnswers answers;
    const QJsonValue dialogs = object.value(QStringLiteral("answers"));
    if (!dialogs.isUndefined() && !dialogs.isObject())
        fault(where, QStringLiteral("\"answers\" muss ein Objekt sein"));
    const QJsonObject byKind = dialogs.toObject();
    for (auto it = byKind.begin(); it != byKind.end(); ++it) {
        const QString at = where + QStringLiteral(", Dialog ") + it.key();
        if (it->isArray()) {
            for (const QJsonValue& each : it->toArray())
                answers.dialogs.append({it.key(), dialogAnswer(each, at)});
        } else {
            answers.dialogs.append({it.key(), dialogAnswer(*it, at)});
        }
    }
    for (const QJsonValue& box : arrayOf(object, QStringLiteral("messageBoxes"), where))
        answers.messageBoxes.append(boxAnswer(box, where));
    for (const QJsonValue& folder : arrayOf(object, QStringLiteral("folders"), where)) {
        if (!folder.isString())
            fault(where, QStringLiteral("ein Ordner muss ein Text sein"));
        answers.folders.append(folder.toString());
    }
    return answers;
}

void readPlace(ScriptStep& step, const QJsonValue& v, bool withCell, const QString& where)
{
    if (!v.isObject())
        fault(where, QStringLiteral("der Ort muss ein Objekt sein"));
    const QJsonObject place = v.toObject();
    QStringList known {QStringLiteral("workbook"), QStringLiteral("sheet")};
    if (withCell)
        known << QStringLiteral("cell");
    if (step.kind == ScriptStep::Kind::RightClick)
        known << QStringLiteral("choose");
    requireKnownKeys(place, known, where);
    step.workbook = textOf(place, QStringLiteral("workbook"), where);
    step.sheet = textOf(place, QStringLiteral("sheet"), where);
    step.cell = textOf(place, QStringLiteral("cell"), where);
    step.choose = textOf(place, QStringLiteral("choose"), where);
    if (withCell && step.cell.isEmpty())
        fault(where, QStringLiteral("die Zelle fehlt (\"cell\")"));
}

// The JSON reader's fault in German, at its line and column (counted in bytes from 1). The reader's
// offset lies just past the character it stopped at.
[[noreturn]] void syntaxFault(const QByteArray& json, const QJsonParseError& error)
{
    const qsizetype offset = std::max(error.offset, 1);
    const QByteArray before = json.left(offset - 1);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const QString where
        = QStringLiteral("Zeile %1, Spalte %2").arg(before.count('\n') + 1).arg(before.size() - lineStart + 1);
    switch (error.error) {
    case QJsonParseError::UnterminatedObject: fault(where, QStringLiteral("ein Objekt ist nicht abgeschlossen"));
    case QJsonParseError::MissingNameSeparator: fault(where, QStringLiteral("\":\" fehlt"));
    case QJsonParseError::UnterminatedArray: fault(where, QStringLiteral("eine Liste ist nicht abgeschlossen"));
    case QJsonParseError::MissingValueSeparator: fault(where, QStringLiteral("\",\" fehlt"));
    case QJsonParseError::IllegalValue: fault(where, QStringLiteral("ungültiger Wert"));
    case QJsonParseError::TerminationByNumber: fault(where, QStringLiteral("der Text endet in einer Zahl"));
    case QJsonParseError::IllegalNumber: fault(where, QStringLiteral("ungültige Zahl"));
    case QJsonParseError::IllegalEscapeSequence: fault(where, QStringLiteral("ungültige Escape-Sequenz"));
    case QJsonParseError::IllegalUTF8String: fault(where, QStringLiteral("ungültiges UTF-8"));
    case QJsonParseError::UnterminatedString: fault(where, QStringLiteral("ein Text ist nicht abgeschlossen"));
    case QJsonParseError::MissingObject: fault(where, QStringLiteral("ein Objekt erwartet"));
    case QJsonParseError::DeepNesting: fault(where, QStringLiteral("zu tief verschachtelt"));
    case QJsonParseError::DocumentTooLarge: fault(where, QStringLiteral("das Skript ist zu gross"));
    case QJsonParseError::GarbageAtEnd: fault(where, QStringLiteral("überzählige Zeichen nach dem Ende"));
    default: fault(where, QStringLiteral("kein gültiges JSON"));
    }
}

QList<std::pair<QString, QString>> modulesOf(const QJsonObject& object, const QString& where)
{
    QList<std::pair<QString, QString>> modules;
    const QJsonValue v = object.value(QStringLiteral("modules"));
    if (v.isUndefined())
        return modules;
    if (!v.isObject())
        fault(where, QStringLiteral("\"modules\" muss ein Objekt sein"));
    const QStringList known = launcher::ModuleDatabaseNames();
    const QJsonObject byModule = v.toObject();
    for (auto it = byModule.begin(); it != byModule.end(); ++it) {
        if (!known.contains(it.key()))
            fault(
                where, QStringLiteral("unbekanntes Modul \"%1\" (%2)").arg(it.key(), known.join(QStringLiteral(", "))));
        if (!it->isString() || it->toString().trimmed().isEmpty())
            fault(where, QStringLiteral("die Datenbank des Moduls %1 muss ein Dateiname sein").arg(it.key()));
        modules.append({it.key(), it->toString().trimmed()});
    }
    return modules;
}

ScriptStep stepOf(const QJsonValue& v, const QString& where)
{
    if (!v.isObject())
        fault(where, QStringLiteral("ein Schritt muss ein Objekt sein"));
    const QJsonObject object = v.toObject();
    requireKnownKeys(object,
        {QStringLiteral("command"), QStringLiteral("doubleClick"), QStringLiteral("rightClick"),
            QStringLiteral("activate"), QStringLiteral("answers"), QStringLiteral("messageBoxes"),
            QStringLiteral("folders")},
        where);
    ScriptStep step;
    int kinds = 0;
    if (object.contains(QStringLiteral("command"))) {
        ++kinds;
        step.kind = ScriptStep::Kind::Command;
        step.command = textOf(object, QStringLiteral("command"), where).trimmed();
        if (step.command.isEmpty())
            fault(where, QStringLiteral("der Befehl ist leer"));
    }
    const std::pair<const char*, ScriptStep::Kind> places[] = {{"doubleClick", ScriptStep::Kind::DoubleClick},
        {"rightClick", ScriptStep::Kind::RightClick}, {"activate", ScriptStep::Kind::Activate}};
    for (const auto& [key, kind] : places) {
        if (!object.contains(QLatin1String(key)))
            continue;
        ++kinds;
        step.kind = kind;
        readPlace(step, object.value(QLatin1String(key)), kind != ScriptStep::Kind::Activate, where);
    }
    if (kinds != 1)
        fault(where, QStringLiteral("genau eines von \"command\", \"doubleClick\", \"rightClick\", \"activate\""));
    step.answers = answersOf(object, where);
    return step;
}

} // namespace

QString ScriptStep::label() const
{
    const QString place = (workbook.isEmpty() ? QString() : QLatin1Char('[') + workbook + QLatin1Char(']')) + sheet
        + (cell.isEmpty() ? QString() : QLatin1Char('!') + cell);
    switch (kind) {
    case Kind::Command: return command;
    case Kind::DoubleClick: return QStringLiteral("Doppelklick ") + place;
    case Kind::RightClick: return QStringLiteral("Rechtsklick ") + place;
    case Kind::Activate: return QStringLiteral("Aktivieren ") + place;
    }
    return QString();
}

RunScript RunScript::parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        syntaxFault(json, error);
    if (!document.isObject())
        fault(QStringLiteral("Skript"), QStringLiteral("ein JSON-Objekt erwartet"));
    const QJsonObject object = document.object();
    const QString where = QStringLiteral("Skript");
    requireKnownKeys(object,
        {QStringLiteral("database"), QStringLiteral("modules"), QStringLiteral("out"), QStringLiteral("steps"),
            QStringLiteral("answers"), QStringLiteral("messageBoxes"), QStringLiteral("folders")},
        where);
    RunScript script;
    script.database = textOf(object, QStringLiteral("database"), where);
    script.modules = modulesOf(object, where);
    script.out = textOf(object, QStringLiteral("out"), where);
    script.startAnswers = answersOf(object, where);
    const QJsonArray steps = arrayOf(object, QStringLiteral("steps"), where);
    for (qsizetype i = 0; i < steps.size(); ++i)
        script.steps.append(stepOf(steps[i], QStringLiteral("Schritt %1").arg(i + 1)));
    return script;
}

RunScript RunScript::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw value::Error(value::err::FileNotFound, QStringLiteral("Skript nicht gefunden: ") + fileName);
    return parse(file.readAll());
}

} // namespace host
