#pragma once
// Errors as the system's code raises and tests them: a number, a description and a source.
// Inner layers throw value::Error; commands and trapped launchers catch and report it.

#include <QString>
#include <QByteArray>
#include <exception>

namespace value {

// The catalogue of error numbers the system raises or tests for.
namespace err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectVariableNotSet = 91;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ObjectRequired = 424;
inline constexpr int MethodNotSupported = 438;
inline constexpr int DuplicateCollectionKey = 457;
inline constexpr int ArgumentNotOptional = 449;
inline constexpr int ApplicationDefined = 1004;
// The database engine's numbers (raised by jet/).
inline constexpr int DatabaseEngine = 3000;
inline constexpr int ObjectExists = 3012;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateIndexValue = 3022;
inline constexpr int DatabaseFileNotFound = 3024;
inline constexpr int DatabaseReadOnly = 3027;
inline constexpr int DiskOrNetworkError = 3043;
inline constexpr int DatabaseInUse = 3045;
inline constexpr int DatabaseCorrupt = 3049;
inline constexpr int DatabaseAccessDenied = 3051;
inline constexpr int TooFewParameters = 3061;
inline constexpr int CannotExecuteSelect = 3065;
inline constexpr int SyntaxErrorInExpression = 3075;
inline constexpr int InputTableNotFound = 3078;
inline constexpr int AmbiguousField = 3079;
inline constexpr int UndefinedFunction = 3085;
inline constexpr int OrderByConflictsWithDistinct = 3093;
inline constexpr int NotPartOfAggregate = 3122;
inline constexpr int UnknownFieldName = 3127;
inline constexpr int InvalidSqlStatement = 3129;
inline constexpr int SyntaxErrorInFrom = 3131;
inline constexpr int CharactersAfterEnd = 3142;
inline constexpr int InvalidBookmark = 3159;
inline constexpr int RecordLocked = 3218;
inline constexpr int InvalidOperation = 3219;
inline constexpr int OperationNotSupported = 3251;
inline constexpr int ItemNotFound = 3265;
inline constexpr int FieldRequired = 3314;
inline constexpr int UnrecognizedDatabaseFormat = 3343;
inline constexpr int ValueCountMismatch = 3346;
inline constexpr int ObjectInvalid = 3420;
inline constexpr int DataTypeMismatch = 3464;
inline constexpr int NotAnIndex = 3800;
}  // namespace err

// The default German description of an error number; "Anwendungs- oder objektdefinierter Fehler"
// for numbers outside the catalogue.
QString errorDescription(int number);

class Error : public std::exception {
public:
    // An empty description takes the catalogue's text for the number.
    explicit Error(int number, const QString& description = {}, const QString& source = {});

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    void setSource(const QString& source) { m_source = source; }

    const char* what() const noexcept override;

private:
    int m_number;
    QString m_description;
    QString m_source;
    mutable QByteArray m_what;
};

}  // namespace value
