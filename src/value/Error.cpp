#include "value/Error.h"

namespace value {

QString errorDescription(int number)
{
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument");
    case err::Overflow: return QStringLiteral("Überlauf");
    case err::OutOfMemory: return QStringLiteral("Nicht genügend Speicher");
    case err::SubscriptOutOfRange: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case err::DivisionByZero: return QStringLiteral("Division durch Null");
    case err::TypeMismatch: return QStringLiteral("Typen unverträglich");
    case err::FileNotFound: return QStringLiteral("Datei nicht gefunden");
    case err::FileAlreadyOpen: return QStringLiteral("Datei bereits geöffnet");
    case err::FileAlreadyExists: return QStringLiteral("Datei existiert bereits");
    case err::PermissionDenied: return QStringLiteral("Zugriff verweigert");
    case err::PathFileAccessError: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case err::PathNotFound: return QStringLiteral("Pfad nicht gefunden");
    case err::ObjectVariableNotSet: return QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
    case err::InvalidUseOfNull: return QStringLiteral("Unzulässige Verwendung von Null");
    case err::ObjectRequired: return QStringLiteral("Objekt erforderlich");
    case err::MethodNotSupported: return QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht");
    case err::DuplicateKey: return QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet");
    case err::ArgumentNotOptional: return QStringLiteral("Argument ist nicht optional");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

Error::Error(int number, const QString& description, const QString& source)
    : m_number(number),
      m_description(description.isEmpty() ? errorDescription(number) : description),
      m_source(source)
{
}

const char* Error::what() const noexcept
{
    try {
        if (m_what.isEmpty())
            m_what = (QString::number(m_number) + QStringLiteral(": ") + m_description).toUtf8();
        return m_what.constData();
    } catch (...) {
        return "value::Error";
    }
}

}  // namespace value
