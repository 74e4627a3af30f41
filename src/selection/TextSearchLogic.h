#pragma once
// The logic of ctlTextSearch: a search text and a method (contains, begins with, ends with, equals)
// turned into a LIKE or "=" condition on a column and a German description.
//
// Face: options "Enthält", "Beginnt mit", "Endet mit", "ist exakt" (Methods()) bound to
// Method/setMethod, the text box to Text/setText, the button "Löschen" to ClearText, the label to
// Description (re-read on Changed).

#include "selection/ChangeNotifier.h"

#include <QString>
#include <QStringList>

namespace selection {

class TextSearchLogic : public ChangeNotifier {
public:
    enum Method { Contains = 0, BeginsWith = 1, EndsWith = 2, Exact = 3 };

    TextSearchLogic();

    // The longest search text: the longest text a text field of the books holds.
    static constexpr int MaxTextLength = 255;

    QString Prefix;
    QString Postfix;

    // "Text: ", method "Enthält", text emptied, then the description rebuilt (Changed raised).
    void ControlReset();

    static QStringList Methods();
    int method() const { return m_method; }
    // An option click: rebuilds the description when the method changes.
    void setMethod(int method);
    const QString& text() const { return m_text; }
    // A change of the text box: rebuilds the description when the text changes.
    void setText(const QString& text);
    void ClearText() { setText(QString()); }

    // The description as of the last rebuild: Prefix, the method's word, the quoted text, Postfix;
    // empty while the text is blank.
    const QString& Description() const { return m_description; }
    // "(<column> LIKE '*text*')" and so on; "" while the text is blank. The column is "<Text>"
    // unless given.
    QString SQL(const QString& column = QString()) const;

private:
    void DescriptionUpdate();
    bool isBlank() const;

    int m_method = Contains;
    QString m_text;
    QString m_description;
};

}  // namespace selection
