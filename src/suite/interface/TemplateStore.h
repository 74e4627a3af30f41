#pragma once
// The spreadsheet templates of report sheets (SuiteInterface.Templates): one file KEY.xltx per
// template key in one folder. The folder is TARVELO_TEMPLATES when that is set, else the one the
// build fills.

#include "value/Variant.h"

#include <QString>

namespace suite {

class TemplateStore : public value::Object {
public:
    explicit TemplateStore(QString folder)
        : m_folder(std::move(folder))
    {
    }
    // xl::templateFolder(): TARVELO_TEMPLATES, else share/tarvelo/templates above the program.
    static QString defaultFolder();

    const QString& folder() const { return m_folder; }
    // The full path of the key's template; "" for an unknown key, a missing file, or a key that is no
    // plain name (letters, digits, "_", "-").
    QString TemplatePath(const QString& key) const;

private:
    QString m_folder;
};

} // namespace suite
