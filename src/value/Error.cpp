/*
 * Maps error numbers to their German default descriptions and implements Error's constructor and
 * what(). Because the constructor fills an empty description from errorDescription, every Error
 * carries text. what() builds "number: description" into a mutable byte buffer on its first call
 * and returns a pointer into that buffer.
 */
#include "value/Error.h"

namespace value {

QString errorDescription(int number)
{
    // Numbers missing from this switch fall to the default text. That includes ApplicationDefined
    // (1004) from the catalogue and any caller-chosen number.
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
    case err::DuplicateCollectionKey: return QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet");
    case err::ArgumentNotOptional: return QStringLiteral("Argument ist nicht optional");
    case err::DatabaseEngine: return QStringLiteral("Fehler des Datenbankmoduls.");
    case err::ObjectExists: return QStringLiteral("Objekt existiert bereits.");
    case err::NoCurrentRecord: return QStringLiteral("Kein aktueller Datensatz.");
    case err::DuplicateIndexValue:
        return QStringLiteral("Die Änderungen wurden nicht ausgeführt, weil sie doppelte Werte im Index oder "
                              "Primärschlüssel erzeugen würden.");
    case err::DatabaseFileNotFound: return QStringLiteral("Datenbankdatei nicht gefunden.");
    case err::DatabaseReadOnly:
        return QStringLiteral("Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt.");
    case err::DiskOrNetworkError: return QStringLiteral("Datenträger- oder Netzwerkfehler.");
    case err::DatabaseInUse:
        return QStringLiteral("Die Datenbank kann nicht verwendet werden; sie ist bereits in Gebrauch.");
    case err::DatabaseCorrupt:
        return QStringLiteral("Die Datenbank kann nicht geöffnet werden; die Datei ist beschädigt.");
    case err::DatabaseAccessDenied:
        return QStringLiteral("Die Datenbank kann nicht geöffnet werden; Zugriff verweigert.");
    // This text always names one expected parameter, whatever the actual count was.
    case err::TooFewParameters: return QStringLiteral("Zu wenige Parameter. Erwartet: 1.");
    case err::CannotExecuteSelect: return QStringLiteral("Eine Auswahlabfrage kann nicht ausgeführt werden.");
    case err::SyntaxErrorInExpression: return QStringLiteral("Syntaxfehler in Abfrageausdruck.");
    case err::InputTableNotFound: return QStringLiteral("Die Eingabetabelle oder -abfrage wurde nicht gefunden.");
    case err::AmbiguousField:
        return QStringLiteral("Das angegebene Feld kann sich auf mehrere Tabellen im FROM-Abschnitt beziehen.");
    case err::UndefinedFunction: return QStringLiteral("Undefinierte Funktion in Ausdruck.");
    case err::OrderByConflictsWithDistinct:
        return QStringLiteral("Die ORDER BY-Klausel steht in Konflikt mit DISTINCT.");
    case err::NotPartOfAggregate:
        return QStringLiteral("Die Abfrage schliesst einen Ausdruck weder in eine Aggregatfunktion noch in "
                              "GROUP BY ein.");
    case err::UnknownFieldName: return QStringLiteral("Die Anweisung enthält einen unbekannten Feldnamen.");
    case err::InvalidSqlStatement:
        return QStringLiteral("Ungültige SQL-Anweisung; 'DELETE', 'INSERT', 'SELECT' oder 'UPDATE' erwartet.");
    case err::SyntaxErrorInFrom: return QStringLiteral("Syntaxfehler in der FROM-Klausel.");
    case err::CharactersAfterEnd: return QStringLiteral("Zeichen nach dem Ende der SQL-Anweisung gefunden.");
    case err::InvalidBookmark: return QStringLiteral("Kein gültiges Lesezeichen.");
    case err::RecordLocked: return QStringLiteral("Aktualisieren nicht möglich; die Datenbank ist zurzeit gesperrt.");
    case err::InvalidOperation: return QStringLiteral("Ungültige Operation.");
    case err::OperationNotSupported:
        return QStringLiteral("Die Operation wird für diesen Objekttyp nicht unterstützt.");
    case err::ItemNotFound: return QStringLiteral("Element in dieser Auflistung nicht gefunden.");
    case err::FieldRequired: return QStringLiteral("Das Feld kann keinen Nullwert enthalten.");
    case err::UnrecognizedDatabaseFormat: return QStringLiteral("Nicht erkennbares Datenbankformat.");
    case err::ValueCountMismatch:
        return QStringLiteral("Die Anzahl der Abfragewerte und der Zielfelder ist unterschiedlich.");
    case err::ObjectInvalid: return QStringLiteral("Objekt ungültig oder nicht mehr festgelegt.");
    case err::DataTypeMismatch: return QStringLiteral("Datentypen in Ausdruck unverträglich.");
    case err::NotAnIndex: return QStringLiteral("Kein Index in dieser Tabelle.");
    // Any unknown number, negative or zero included, ends up here.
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
    // what() is noexcept, so any exception from building the text, such as a failed allocation, is
    // caught and a fixed text is returned in its place.
    try {
        // The text is built only once. setSource does not affect it, since the text holds only the
        // number and the description.
        if (m_what.isEmpty())
            m_what = (QString::number(m_number) + QStringLiteral(": ") + m_description).toUtf8();
        // The pointer stays valid while this Error lives, because the buffer is never rebuilt once
        // filled.
        return m_what.constData();
    } catch (...) {
        return "value::Error";
    }
}

}  // namespace value
