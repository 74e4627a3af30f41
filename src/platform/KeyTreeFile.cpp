#include "platform/KeyTreeFile.h"

#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

const KeyTree& KeyTreeFile::tree()
{
    QFile file(m_path);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (text != m_text) {
        m_tree = KeyTree::fromText(text);
        m_text = text;
    }
    return m_tree;
}

void KeyTreeFile::commit(const KeyTree& tree)
{
    const QByteArray text = tree.toText();
    // QSaveFile renames even when its own final flush fails (a full disk): flush first and check.
    QSaveFile file(m_path);
    const bool written = QDir().mkpath(QFileInfo(m_path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(text) == text.size() && file.flush() && file.commit();
    if (!written)
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Einstellungen nicht gespeichert: %1 (%2)").arg(m_path, file.errorString()));
    m_tree = tree;
    m_text = text;
}

} // namespace platform
