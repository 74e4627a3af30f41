/*
 * Keeps a search text and a method, and turns them into a description and a condition. Each setter
 * stores a changed value and rebuilds the description, which raises Changed through
 * ChangeNotifier. SQL is built on demand from the current text and method. A text that trims to
 * empty counts as blank and gives an empty description and an empty condition; any other text is
 * used untrimmed.
 */
#include "selection/TextSearchLogic.h"

#include "foundation/SqlText.h"
#include "foundation/TextFunctions.h"
#include "selection/ConditionText.h"

namespace selection {

namespace {
const QString kQuote = QStringLiteral("'");
}

TextSearchLogic::TextSearchLogic()
{
    ControlReset();
}

void TextSearchLogic::ControlReset()
{
    Prefix = QStringLiteral("Text: ");
    Postfix.clear();
    // On the first call, method and text already equal these values, so both setters return early.
    // The explicit DescriptionUpdate below is then what raises Changed.
    setMethod(Contains);
    setText(QString());
    DescriptionUpdate();
}

QStringList TextSearchLogic::Methods()
{
    return {QStringLiteral("Enthält"), QStringLiteral("Beginnt mit"), QStringLiteral("Endet mit"),
        QStringLiteral("ist exakt")};
}

void TextSearchLogic::setMethod(int method)
{
    // Values outside 0..3 are ignored, which keeps the index into the word list in range. An
    // unchanged method raises nothing.
    if (method < Contains || method > Exact || method == m_method)
        return;
    m_method = method;
    DescriptionUpdate();
}

void TextSearchLogic::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    DescriptionUpdate();
}

bool TextSearchLogic::isBlank() const
{
    return foundation::Trim(m_text).isEmpty();
}

void TextSearchLogic::DescriptionUpdate()
{
    // Indexed by the method number, in the enum's order.
    static const QStringList words = {QStringLiteral("enthält "), QStringLiteral("beginnt mit "),
        QStringLiteral("endet mit "), QStringLiteral("ist exakt ")};
    if (isBlank())
        m_description.clear();
    else
        m_description = Prefix + words[m_method] + foundation::StrQuote(m_text, kQuote) + Postfix;
    // Changed is raised on every rebuild, even when the description comes out the same.
    raiseChanged();
}

QString TextSearchLogic::SQL(const QString& column) const
{
    if (isBlank())
        return QString();
    const QString col = ColumnOrPlaceholder(column, QStringLiteral("<Text>"));
    switch (m_method) {
    // The "*" wildcard is added before quoting: the text Mai gives the pattern Mai* with
    // BeginsWith, *Mai with EndsWith and *Mai* with Contains.
    case BeginsWith: return u'(' + col + QStringLiteral(" LIKE ") + foundation::StrQuote(m_text + u'*', kQuote) + u')';
    case EndsWith: return u'(' + col + QStringLiteral(" LIKE ") + foundation::StrQuote(u'*' + m_text, kQuote) + u')';
    case Exact: return u'(' + col + QStringLiteral(" = ") + foundation::StrQuote(m_text, kQuote) + u')';
    // Contains is also taken for any other stored value.
    default:
        return u'(' + col + QStringLiteral(" LIKE ") + foundation::StrQuote(u'*' + m_text + u'*', kQuote) + u')';
    }
}

}  // namespace selection
