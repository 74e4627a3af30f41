#pragma once
// A custom document property of a workbook: name, type (msoPropertyType: 1 number, 2 Boolean,
// 3 date, 4 text, 5 float) and value.

#include "value/Variant.h"

#include <QString>

namespace xl {

class CustomDocumentProperties;

class DocumentProperty {
public:
    DocumentProperty(
        CustomDocumentProperties& owner, const QString& name, int type, const value::Variant& v, bool linkToContent)
        : m_owner(owner)
        , m_name(name)
        , m_type(type)
        , m_value(v)
        , m_linkToContent(linkToContent)
    {
    }

    QString Name() const { return m_name; }
    int Type() const { return m_type; }
    bool LinkToContent() const { return m_linkToContent; }
    value::Variant Value() const { return m_value; }
    void setValue(const value::Variant& v);
    void Delete();

private:
    CustomDocumentProperties& m_owner;
    QString m_name;
    int m_type;
    value::Variant m_value;
    bool m_linkToContent;
};

}  // namespace xl
