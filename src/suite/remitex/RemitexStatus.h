#pragma once
// The status letters of an imported payment (ImportData.Status) and their legend.

#include <QString>

namespace suite::remitexStatus {

inline const QString Open = QStringLiteral("O"); // both accounts known: ready to transfer
inline const QString SenderUnknown = QStringLiteral("S");
inline const QString ReceiverUnknown = QStringLiteral("E");
inline const QString Duplicate = QStringLiteral("D"); // imported before: never transferred
// Not a duplicate, but possibly one of the payments imported before the file's upgrade, corrected since
// (ImportJournal): transferred only once the user sets it to "O".
inline const QString Held = QStringLiteral("Z");
inline const QString Transferred = QStringLiteral("U");
inline const QString Booked = QStringLiteral("B");

// The legend the import journal shows after "Legende Status: ".
inline QString Glossary()
{
    return QStringLiteral("O offen, S Zahlkonto unbekannt, E Empfängerkonto unbekannt, D doppelt (nicht übertragen), "
                          "Z zurückgehalten, U übertragen, B verbucht");
}

} // namespace suite::remitexStatus
