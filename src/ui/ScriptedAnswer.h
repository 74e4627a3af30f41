#pragma once
// One scripted answer to a form: cancel, or the values to enter. Scripts give it as JSON
// ({"cancel": true} or {"DateFrom": "2025-01-01", "SortMode": 3}) or as text
// ("DateFrom=01.01.2025, SortMode=3", a value with commas in double quotes, or "cancel").

#include <QJsonObject>
#include <QVariantMap>

namespace ui {

struct ScriptedAnswer {
    bool cancel = false;
    QVariantMap values;

    static ScriptedAnswer cancelled() { return {true, {}}; }
    static ScriptedAnswer with(QVariantMap values) { return {false, std::move(values)}; }
    // A JSON object: "cancel": true cancels; every other member is a value ("values": {...} also works).
    static ScriptedAnswer fromJson(const QJsonObject& object);
    // Error 5 for a part without "=".
    static ScriptedAnswer fromText(const QString& text);
};

} // namespace ui
