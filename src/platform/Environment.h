#pragma once
// The process environment as the system's code reads it: variables and the user's documents folder.
// Hosts use the system's; tests set a FakeEnvironment.

#include <QHash>
#include <QString>

namespace platform {

class Environment {
public:
    virtual ~Environment() = default;
    // The value of an environment variable; "" when it is not set.
    virtual QString variable(const QString& name) const = 0;
    // The user's documents folder as the desktop configures it (XDG_DOCUMENTS_DIR); "" when unknown.
    virtual QString documentsFolder() const = 0;
};

class SystemEnvironment : public Environment {
public:
    QString variable(const QString& name) const override;
    QString documentsFolder() const override;
};

// Only the variables that were set; no documents folder until one is set.
class FakeEnvironment : public Environment {
public:
    QString variable(const QString& name) const override { return m_variables.value(name); }
    QString documentsFolder() const override { return m_documents; }

    void set(const QString& name, const QString& value) { m_variables.insert(name, value); }
    void setDocumentsFolder(const QString& folder) { m_documents = folder; }

private:
    QHash<QString, QString> m_variables;
    QString m_documents;
};

// The environment in use; the system's unless a host or test sets another (null restores it).
Environment& environment();
void setEnvironment(Environment* environment);

} // namespace platform
