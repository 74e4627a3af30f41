/*
 * Reads a run script from JSON text into RunScript, ScriptStep and ScriptAnswers values, and
 * refuses anything it does not understand. load checks the file and its size, then hands the bytes
 * to parse. parse refuses empty or UTF-16 text, lets the Qt JSON reader parse the rest, rejects
 * entries named twice, then walks the top object, its answers and each step through the small
 * readers in the anonymous namespace. Every reader reports a problem through fault, which throws
 * InvalidProcedureCall with a German message prefixed by its place ("Skript", "Schritt 2", "Zeile
 * 3, Spalte 7"); date ranges whose start lies after their end only add warnings.
 */
#include "host/RunScript.h"

#include "launcher/ModuleDatabases.h"
#include "platform/SystemErrorText.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace host {

namespace {

// Never returns: place and message are joined as "place: message" and passed through printable, so
// a control character in a JSON key or value reaches the message as "\xHH" instead of breaking a
// log line.
[[noreturn]] void fault(const QString& where, const QString& what)
{
    throw value::Error(value::err::InvalidProcedureCall, printable(where + QStringLiteral(": ") + what));
}

// Faults at the first key, in the object's own key order, that is not in known; an empty object
// passes.
void requireKnownKeys(const QJsonObject& object, const QStringList& known, const QString& where)
{
    for (const QString& key : object.keys())
        if (!known.contains(key))
            fault(where, QStringLiteral("unbekannter Eintrag \"%1\"").arg(key));
}

// An absent key yields an empty string, so callers cannot tell a missing entry from "" and treat
// both as not given; a present key holding any JSON type other than a string faults.
QString textOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined())
        return QString();
    if (!v.isString())
        fault(where, QStringLiteral("\"%1\" muss ein Text sein").arg(key));
    return v.toString();
}

// An object is read by ScriptedAnswer::fromJson and a text by fromText; errors from fromText are
// thrown again with the dialog's place in front.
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
    // Reached only when v is neither an object nor a string.
    fault(where, QStringLiteral("eine Antwort ist ein Objekt oder ein Text"));
}

// Matches the text against the name of each Answer from OK to No by counting through the enum's
// integer values, so it relies on those values being consecutive.
ui::Answer boxAnswer(const QJsonValue& v, const QString& where)
{
    const QString names = QStringLiteral("OK, Cancel, Abort, Retry, Ignore, Yes, No");
    if (!v.isString()) {
        // The wrong value is shown as JSON text by wrapping it in a one-element array, writing
        // that compactly and stripping the brackets: the number 3 gives "[3]" and then "3", true
        // gives "true".
        const QString shown = QString::fromUtf8(QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        fault(where,
            QStringLiteral("eine Antwort auf eine Meldung ist der Name einer Schaltfläche (%1), nicht %2").arg(names, shown));
    }
    for (int n = int(ui::Answer::OK); n <= int(ui::Answer::No); ++n)
        if (v.toString() == ui::answerName(ui::Answer(n)))
            return ui::Answer(n);
    fault(where, QStringLiteral("unbekannte Antwort \"%1\" (%2)").arg(v.toString(), names));
}

// Like textOf: an absent key gives an empty array, and any non-array value faults.
QJsonArray arrayOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        fault(where, QStringLiteral("\"%1\" muss eine Liste sein").arg(key));
    return v.toArray();
}

// "answers", "messageBoxes" and "folders" are each optional. Dialogs come out in QJsonObject's
// iteration order, which is sorted by key, so answers to different dialogs are ordered by dialog
// name, while several answers to one dialog keep their array order.
ScriptAnswers answersOf(const QJsonObject& object, const QString& where)
{
    ScriptAnswers answers;
    const QJsonValue dialogs = object.value(QStringLiteral("answers"));
    if (!dialogs.isUndefined() && !dialogs.isObject())
        fault(where, QStringLiteral("\"answers\" muss ein Objekt sein"));
    // An undefined value converts to an empty object here, so a missing "answers" adds no dialogs.
    const QJsonObject byKind = dialogs.toObject();
    for (auto it = byKind.begin(); it != byKind.end(); ++it) {
        const QString at = where + QStringLiteral(", Dialog ") + it.key();
        // A list gives one dialog several answers in turn: {"Filter": [a, b]} appends ("Filter",
        // a), then ("Filter", b). A single value is one answer.
        if (it->isArray()) {
            for (const QJsonValue& each : it->toArray())
                answers.dialogs.append({it.key(), dialogAnswer(each, at)});
        } else {
            answers.dialogs.append({it.key(), dialogAnswer(*it, at)});
        }
    }
    // A faulty message box answer is reported with the step's place only, not with its index in
    // the list.
    for (const QJsonValue& box : arrayOf(object, QStringLiteral("messageBoxes"), where))
        answers.messageBoxes.append(boxAnswer(box, where));
    for (const QJsonValue& folder : arrayOf(object, QStringLiteral("folders"), where)) {
        if (!folder.isString())
            fault(where, QStringLiteral("ein Ordner muss ein Text sein"));
        answers.folders.append(folder.toString());
    }
    return answers;
}

// step.kind must already be set, because a right-click place also allows "choose". withCell adds
// "cell" to the allowed keys and makes it required; without it "cell" is refused, so activation
// steps keep cell empty.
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
    // Absent keys give "", and requireKnownKeys refuses "choose" outside right-clicks, so choose
    // stays empty for every other kind.
    step.choose = textOf(place, QStringLiteral("choose"), where);
    if (withCell && step.cell.isEmpty())
        fault(where, QStringLiteral("die Zelle fehlt (\"cell\")"));
}

// "Zeile L, Spalte C" of a byte offset (from 0) in the text, both counted from 1.
QString placeOf(const QByteArray& json, qsizetype offset)
{
    // Example: offset 5 in "ab\ncdef" leaves before = "ab\ncd". The last newline is at 2, so
    // lineStart is 3, the line is 1 + one newline = 2, and the column is 5 - 3 + 1 = 3, pointing
    // at "e".
    const QByteArray before = json.left(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("Zeile %1, Spalte %2").arg(before.count('\n') + 1).arg(before.size() - lineStart + 1);
}

// The JSON reader's fault in German, at its line and column. The reader's offset lies just past the
// character it stopped at.
[[noreturn]] void syntaxFault(const QByteArray& json, const QJsonParseError& error)
{
    // Stepping back one byte points at the character the reader stopped at; std::max keeps an
    // offset of 0 from becoming -1.
    const QString where = placeOf(json, std::max(error.offset, 1) - 1);
    // Every case calls fault, which never returns, so no case falls through into the next.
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

// Each key must be one of the names launcher::ModuleDatabaseNames lists, and each value a file
// name that is non-empty after trimming; the trimmed name is kept. The result follows
// QJsonObject's key order, which is sorted by module name.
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

// The end (just past the closing quote) of the JSON string starting at pos.
qsizetype stringEnd(const QByteArray& json, qsizetype pos)
{
    // Starts one past the opening quote. A backslash skips the character after it, so an escaped
    // \" does not end the string; if no closing quote comes, json.size() is returned.
    for (++pos; pos < json.size(); ++pos) {
        if (json[pos] == '\\')
            ++pos;
        else if (json[pos] == '"')
            return pos + 1;
    }
    return pos;
}

// The JSON reader keeps the last of equal names in an object; a script names each entry once. The
// text is valid JSON here: a string is a name when it follows "{" or "," inside an object.
void refuseDuplicateNames(const QByteArray& json)
{
    // One entry per open "{" or "[": object tells whether strings at this level can be names, and
    // names holds those already seen in this object.
    struct Level {
        bool object;
        QSet<QString> names;
    };
    std::vector<Level> levels;
    // True while the next string would be a name: right after "{", and after a "," directly inside
    // an object.
    bool nameNext = false;
    for (qsizetype pos = 0; pos < json.size(); ++pos) {
        switch (json[pos]) {
        case '{': levels.push_back({true, {}}); nameNext = true; break;
        case '[': levels.push_back({false, {}}); break;
        case '}':
        // The reader has already accepted the text, so brackets are balanced and pop_back never
        // meets an empty stack; after a closing bracket, no string can be a name until the next
        // ",".
        case ']': levels.pop_back(); nameNext = false; break;
        case ',': nameNext = !levels.empty() && levels.back().object; break;
        // Strings are skipped whole, so braces, commas and quotes inside them never count as
        // structure.
        case '"': {
            const qsizetype end = stringEnd(json, pos);
            if (nameNext) {
                const QString name = QJsonDocument::fromJson("[" + json.mid(pos, end - pos) + "]").array().at(0).toString();
                if (levels.back().names.contains(name))
                    fault(placeOf(json, pos), QStringLiteral("der Eintrag \"%1\" steht doppelt").arg(name));
                levels.back().names.insert(name);
                nameNext = false;
            }
            // end - 1, because the loop's ++pos then lands just past the closing quote.
            pos = end - 1;
            break;
        }
        default: break;
        }
    }
}

// Warnings for date ranges in an answer whose start ("...From") lies after its end ("...To").
void checkRanges(const ScriptAnswers& answers, const QString& where, QStringList& warnings)
{
    // For each key ending in "From", the partner is the same stem with "To": "dateFrom" pairs with
    // "dateTo", since chopped(4) removes "From". A warning appears only when both values parse as
    // dates and the start's serial is larger; a missing or unparsable partner is passed over.
    for (const auto& [kind, answer] : answers.dialogs) {
        for (auto it = answer.values.begin(); it != answer.values.end(); ++it) {
            if (!it.key().endsWith(QLatin1String("From")))
                continue;
            const QString toKey = it.key().chopped(4) + QStringLiteral("To");
            const auto from = value::parseDate(it.value().toString());
            const auto to = value::parseDate(answer.values.value(toKey).toString());
            if (from && to && from->serial() > to->serial())
                warnings << printable(QStringLiteral("%1, Dialog %2: %3 %4 liegt nach %5 %6; der Bereich ist leer.")
                                          .arg(where, kind, it.key(), it.value().toString(), toKey,
                                              answer.values.value(toKey).toString()));
        }
    }
}

// A step names exactly one action, "command" or one of the place keys. kinds counts them and any
// other count faults, so {"command": "X", "activate": {...}} is refused although both parts are
// valid. The step's answers use the same reader as the start answers.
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
        // The command is trimmed, so "  " is refused as empty just like "".
        step.command = textOf(object, QStringLiteral("command"), where).trimmed();
        if (step.command.isEmpty())
            fault(where, QStringLiteral("der Befehl ist leer"));
    }
    // The place keys share one table; only activate reads its place without a cell.
    const std::pair<const char*, ScriptStep::Kind> places[] = {{"doubleClick", ScriptStep::Kind::DoubleClick},
        {"rightClick", ScriptStep::Kind::RightClick}, {"activate", ScriptStep::Kind::Activate}};
    for (const auto& [key, kind] : places) {
        if (!object.contains(QLatin1String(key)))
            continue;
        ++kinds;
        // Set before readPlace, which decides from it whether "choose" is allowed.
        step.kind = kind;
        readPlace(step, object.value(QLatin1String(key)), kind != ScriptStep::Kind::Activate, where);
    }
    if (kinds != 1)
        fault(where, QStringLiteral("genau eines von \"command\", \"doubleClick\", \"rightClick\", \"activate\""));
    step.answers = answersOf(object, where);
    return step;
}

// A script the JSON reader would refuse at its first character for what the file is: empty, or
// written in UTF-16 (a byte-order mark or the zero bytes of its ASCII characters).
void refuseWhatIsNoUtf8Text(const QByteArray& json)
{
    // Whitespace-only counts as empty. A byte-order mark in either byte order, or any zero byte in
    // the first 64 bytes, is taken as UTF-16, because UTF-16 text of ASCII characters holds a zero
    // byte in every character.
    const QString expected = QStringLiteral("Erwartet wird ein Skript in JSON, als UTF-8 gespeichert");
    if (json.trimmed().isEmpty())
        fault(QStringLiteral("Skript"), QStringLiteral("die Datei ist leer. ") + expected + QLatin1Char('.'));
    if (json.startsWith("\xff\xfe") || json.startsWith("\xfe\xff") || json.left(64).contains('\0'))
        fault(QStringLiteral("Skript"),
            QStringLiteral("die Datei ist in UTF-16 geschrieben. ") + expected
                + QStringLiteral(": speichern Sie sie im Editor als UTF-8."));
}

} // namespace

// The place is "[workbook]" when a workbook is named, then the sheet, then "!cell" when a cell is
// given: workbook "Q1.xlsx", sheet "Journal" and cell "E7" give "[Q1.xlsx]Journal!E7". A command
// step shows only its command.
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
    // Not reached for any of the four kinds.
    return QString();
}

// Escapes the controls below 0x20 and the range 0x7f to 0x9f. All of these lie below 0x100, so two
// hex digits suffice: a tab becomes "\x09", 0x85 becomes "\x85". Everything else is kept,
// including non-ASCII letters.
QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// Order matters. The empty and UTF-16 checks give a clearer message than the reader would. The
// reader must accept the text before refuseDuplicateNames can rely on balanced brackets. The
// duplicate check runs on the raw bytes because the parsed document keeps only the last of equal
// names.
RunScript RunScript::parse(const QByteArray& json)
{
    refuseWhatIsNoUtf8Text(json);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        syntaxFault(json, error);
    refuseDuplicateNames(json);
    if (!document.isObject())
        fault(QStringLiteral("Skript"), QStringLiteral("ein JSON-Objekt erwartet"));
    const QJsonObject object = document.object();
    const QString where = QStringLiteral("Skript");
    requireKnownKeys(object,
        {QStringLiteral("database"), QStringLiteral("modules"), QStringLiteral("out"), QStringLiteral("steps"),
            QStringLiteral("answers"), QStringLiteral("messageBoxes"), QStringLiteral("folders"),
            QStringLiteral("pin")},
        where);
    RunScript script;
    script.database = textOf(object, QStringLiteral("database"), where);
    script.modules = modulesOf(object, where);
    script.out = textOf(object, QStringLiteral("out"), where);
    script.startAnswers = answersOf(object, where);
    // Each step is parsed with its one-based place, "Schritt 1" for steps[0], which also names
    // faults inside that step's answers.
    const QJsonArray steps = arrayOf(object, QStringLiteral("steps"), where);
    for (qsizetype i = 0; i < steps.size(); ++i)
        script.steps.append(stepOf(steps[i], QStringLiteral("Schritt %1").arg(i + 1)));
    // Checked only after the steps, so a faulty step is reported before a missing database.
    if (script.database.isEmpty())
        fault(where, QStringLiteral("\"database\" fehlt: die Finanzbuchhaltung, auf der das Skript läuft"));
    // Range checks run last, on the finished answers, and never throw.
    checkRanges(script.startAnswers, QStringLiteral("Start"), script.warnings);
    for (qsizetype i = 0; i < script.steps.size(); ++i)
        checkRanges(script.steps[i].answers, QStringLiteral("Schritt %1").arg(i + 1), script.warnings);
    return script;
}

// Existence and type are checked before opening, so a missing path and a folder each get their own
// error code.
RunScript RunScript::load(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw value::Error(value::err::FileNotFound, QStringLiteral("Skript nicht gefunden: ") + fileName);
    if (!info.isFile())
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Skript ist keine gewöhnliche Datei: %1. Geben Sie eine JSON-Datei an.").arg(fileName));
    QFile file(fileName);
    // errno is cleared so a value left by an earlier call is not reported; when open fails without
    // setting errno, QFile's own error text is used instead.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw value::Error(value::err::PermissionDenied,
            QStringLiteral("Skript nicht lesbar: %1 (%2).")
                .arg(fileName, errno ? platform::systemErrorText(errno) : file.errorString()));
    // Reading one byte more than allowed detects an oversized file without reading all of it. A
    // result of MaxBytes + 1 bytes means more than 4 * 1024 * 1024 bytes, and the message shows
    // MaxBytes / (1024 * 1024), that is 4.
    const QByteArray json = file.read(MaxBytes + 1);
    if (json.size() > MaxBytes)
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Skript zu gross: %1 (mehr als %2 MB). Teilen Sie es in mehrere Skripte auf.")
                .arg(fileName)
                .arg(MaxBytes / (1024 * 1024)));
    return parse(json);
}

} // namespace host
