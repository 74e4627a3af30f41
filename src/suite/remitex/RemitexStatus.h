#pragma once
// The status letters of an imported payment (ImportData.Status) and their legend.

#include <QString>

namespace suite::remitexStatus {

inline const QString Open = QStringLiteral("O"); // both accounts known: ready to transfer
inline const QString SenderUnknown = QStringLiteral("S");
inline const QString ReceiverUnknown = QStringLiteral("E");
inline const QString Duplicate = QStringLiteral("D"); // imported before: never transferred
inline const QString Transferred = QStringLiteral("U");
inline const QString Booked = QStringLiteral("B");

// The legend the import journal shows after "Legende Status: ".
inline QString Glossary()
{
    return QStringLiteral("O offen, S Zahlkonto unbekannt, E Empfängerkonto unbekannt, D doppelt (nicht übertragen), "
                          "U übertragen, B verbucht");
}

} // namespace suite::remitexStatus
