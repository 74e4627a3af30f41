#pragma once
// Whether a database file may be changed, and why not: one rule for every write (the database
// layer's connections and the suite's: editors, imports, booking runs, the rollback of a cut-off
// write, the indexes a module file lacks, the previous year's comparison query).
//
// The rule reads the permission bits, as an ordinary user's access would be decided, and not
// access(2): the superuser, who may write any file, leaves a file alone that its permissions keep
// from him too. A change writes the file and, beside it, its journal: both the file and its folder
// must be writable for this user by their bits (owner, group or other, by whom the user is).

#include <QString>

namespace jet {

class WriteProtection {
public:
    enum class Cause {
        None, // the file may be changed
        File, // no write permission on the file for anyone, or not for its owner who is this user
        Owner, // the file belongs to another user, and its bits let this user read it only
        Folder, // the file's folder cannot be written (created and deleted in) by this user
    };

    // Looks at the file and its folder now. A file that does not exist is judged by its folder.
    explicit WriteProtection(const QString& path);

    Cause cause() const { return m_cause; }
    bool applies() const { return m_cause != Cause::None; }
    // The protection of a file whose write SQLite refused though the bits allow it (a file system
    // mounted for reading only): told as a write-protected file.
    WriteProtection refused() const;

    // The cause as a German clause, "aber" in its place when `contrast` ("die Datei ist aber
    // schreibgeschützt"): "die Datei ist schreibgeschützt", "die Datei gehört dem Benutzer "x", und
    // Sie haben kein Schreibrecht für sie", "ihr Ordner "/p" kann nicht geschrieben werden"; "" for None.
    QString reason(bool contrast = false) const;
    // What the user does about it, a sentence that a caller ends ("... und wiederholen Sie den
    // Vorgang."): "Heben Sie den Schreibschutz auf", "Lassen Sie sich das Schreibrecht für die Datei
    // geben", "Geben Sie den Ordner zum Schreiben frei"; "" for None.
    QString remedy() const;

    // Error 3027 (writeRefused) when the rule keeps the file from being written: for a run of writes,
    // refused once before the first.
    static void require(const QString& path);

    // The message of a write the rule refused (error 3027's description): "Die Datenbank "/p/f"
    // kann nicht geändert werden: " + reason + ". " + remedy + " und wiederholen Sie den Vorgang."
    QString writeRefused() const;

private:
    QString m_path; // absolute
    QString m_owner; // the file's owner, for Cause::Owner
    Cause m_cause = Cause::None;
};

} // namespace jet
