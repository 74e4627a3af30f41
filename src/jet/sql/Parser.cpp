/*
 * Recursive-descent parser that turns the tokens of one statement, or of one lone expression, into
 * the trees of Ast.h. A Parser keeps a reference to the source text, the token list from tokenize,
 * a cursor into that list and a nesting depth. statement() or lone() starts at the top and calls
 * down through the clause methods and the expression precedence ladder, then finish() demands the
 * End token. Tokens are consumed only through next() or the accept helpers. Errors are thrown as
 * value::Error, most of them quoting the text from the current token onward.
 */
#include "jet/sql/Parser.h"

#include "jet/sql/DateLiteral.h"
#include "jet/sql/SqlError.h"
#include "jet/sql/Tokenizer.h"

#include <QSet>

#include <cstring>

namespace jet::sql {

namespace {

// Words that end or structure a clause and so cannot be bare names.
bool isReserved(const Token& t)
{
    // Built once on first use; the token is uppercased for the lookup, so "select" and "Select"
    // both count as reserved.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),
        QStringLiteral("FROM"),
        QStringLiteral("WHERE"),
        QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),
        QStringLiteral("BY"),
        QStringLiteral("HAVING"),
        QStringLiteral("AND"),
        QStringLiteral("OR"),
        QStringLiteral("NOT"),
        QStringLiteral("XOR"),
        QStringLiteral("EQV"),
        QStringLiteral("IMP"),
        QStringLiteral("IS"),
        QStringLiteral("NULL"),
        QStringLiteral("IN"),
        QStringLiteral("BETWEEN"),
        QStringLiteral("LIKE"),
        QStringLiteral("AS"),
        QStringLiteral("ON"),
        QStringLiteral("JOIN"),
        QStringLiteral("INNER"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("OUTER"),
        QStringLiteral("UNION"),
        QStringLiteral("DISTINCT"),
        QStringLiteral("DISTINCTROW"),
        QStringLiteral("TOP"),
        QStringLiteral("INTO"),
        QStringLiteral("VALUES"),
        QStringLiteral("SET"),
        QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),
        QStringLiteral("INSERT"),
        QStringLiteral("TRUE"),
        QStringLiteral("FALSE"),
        QStringLiteral("MOD"),
        QStringLiteral("EXISTS"),
        QStringLiteral("ASC"),
        QStringLiteral("DESC"),
        QStringLiteral("ALL"),
        QStringLiteral("PERCENT"),
    };
    return t.kind == TokenKind::Word && words.contains(t.text.toUpper());
}

// The cursor only moves forward, so each Parser serves a single parse.
class Parser {
public:
    explicit Parser(const QString& text)
        : m_text(text)
        , m_tokens(tokenize(text))
    {
    }

    // The first word chooses the kind; anything else, including an empty text whose first token is
    // End, is 3129. finish() runs after every branch, so trailing tokens are refused.
    Statement statement()
    {
        Statement st;
        if (peek().isWord("SELECT")) {
            st.kind = Statement::Kind::Select;
            st.select = select();
        } else if (peek().isWord("INSERT")) {
            insert(st);
        } else if (peek().isWord("UPDATE")) {
            update(st);
        } else if (peek().isWord("DELETE")) {
            deleteStatement(st);
        } else {
            throw sqlError(value::err::InvalidSqlStatement);
        }
        finish();
        return st;
    }

    // finish() rejects whatever follows the expression, so "a = 1 b" fails with 3075 quoting "b".
    std::unique_ptr<Expr> lone()
    {
        auto e = expression();
        finish();
        return e;
    }

private:
    // A reference to the caller's string, which must outlive the Parser; the temporaries in
    // parseStatement and parseExpression satisfy this.
    const QString& m_text;
    std::vector<Token> m_tokens;
    // Index of the next token; it never moves past the final End token.
    std::size_t m_pos = 0;
    // Raised and lowered by Nesting guards; a depth above 200 is refused.
    int m_depth = 0;

    const Token& peek(std::size_t ahead = 0) const
    {
        // Clamps to the last index, which tokenize always fills with End, so lookahead past the
        // end sees End instead of reading out of range.
        const std::size_t i = std::min(m_pos + ahead, m_tokens.size() - 1);
        return m_tokens[i];
    }
    const Token& next()
    {
        // Advances unless at End, so repeated calls at the end keep returning End. The returned
        // reference stays valid because m_tokens never changes after construction.
        const Token& t = m_tokens[m_pos];
        if (m_pos + 1 < m_tokens.size())
            ++m_pos;
        return t;
    }
    bool acceptWord(const char* w)
    {
        if (peek().isWord(w)) {
            next();
            return true;
        }
        return false;
    }
    bool acceptSymbol(const char* s)
    {
        if (peek().isSymbol(s)) {
            next();
            return true;
        }
        return false;
    }
    // Throws 3075 quoting the statement from the current token's offset to the end, so the message
    // shows where parsing stopped.
    [[noreturn]] void fail() const { throw syntaxError(m_text.mid(peek().position)); }
    // Like fail, but with the FROM-clause number 3131 and text; used inside table references.
    [[noreturn]] void failFrom() const
    {
        throw sqlError(value::err::SyntaxErrorInFrom,
            QStringLiteral("Syntaxfehler in der FROM-Klausel bei ") + quoteFragment(m_text.mid(peek().position))
                + QStringLiteral("."));
    }
    void expectWord(const char* w)
    {
        if (!acceptWord(w))
            fail();
    }
    void expectSymbol(const char* s)
    {
        if (!acceptSymbol(s))
            fail();
    }
    // Deeply nested text would exhaust the stack; the engine refuses such statements too.
    Nesting nested() { return Nesting(m_depth, 200, QStringLiteral("Der Ausdruck ist zu komplex.")); }

    // A ";" may end the text, but only End may follow it (3142); without ";", any leftover token
    // is a 3075 at that token.
    void finish()
    {
        if (acceptSymbol(";")) {
            if (peek().kind != TokenKind::End)
                throw sqlError(value::err::CharactersAfterEnd);
        }
        if (peek().kind != TokenKind::End)
            fail();
    }
    // A ";" may end a statement also inside the parentheses of a subquery.
    void closeSubquery()
    {
        acceptSymbol(";");
        expectSymbol(")");
    }

    bool isNameStart(const Token& t) const
    {
        // A bracketed name is always a name, even when its text is a keyword; a bare word only
        // when it is not reserved.
        return t.kind == TokenKind::Bracketed || (t.kind == TokenKind::Word && !isReserved(t));
    }
    QString namePart()
    {
        const Token& t = peek();
        // A reserved word is still accepted right after a "." token, so t.Order can name a column;
        // after "!" it is not.
        if (!isNameStart(t) && !(t.kind == TokenKind::Word && m_pos > 0 && m_tokens[m_pos - 1].isSymbol(".")))
            fail();
        return next().text;
    }

    // Every node records the offset of its first token and the statement text it came from.
    std::unique_ptr<Expr> make(Expr::Kind kind, int position)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->position = position;
        e->source = m_text;
        return e;
    }

    // ----- statements -----

    std::unique_ptr<Select> select()
    {
        // The guard lives for the whole SELECT, so each nested subquery adds one to the depth.
        const Nesting nesting = nested();
        expectWord("SELECT");
        auto s = std::make_unique<Select>();
        // DISTINCTROW is tested before DISTINCT; ALL is accepted and leaves the quantifier
        // unchanged.
        if (acceptWord("DISTINCTROW"))
            s->quantifier = Select::Quantifier::DistinctRow;
        else if (acceptWord("DISTINCT"))
            s->quantifier = Select::Quantifier::Distinct;
        else
            acceptWord("ALL");
        if (acceptWord("TOP")) {
            if (peek().kind != TokenKind::Number)
                fail();
            // TOP needs a positive whole number: "TOP 2.5" fails toLongLong and "TOP 0" fails the
            // check, both as 3075 at the token after the number.
            bool ok = false;
            const qint64 n = next().text.toLongLong(&ok);
            if (!ok || n <= 0)
                fail();
            if (peek().isWord("PERCENT"))
                throw sqlError(
                    value::err::OperationNotSupported, QStringLiteral("TOP ... PERCENT wird nicht unterstützt."));
            s->top = n;
        }
        // Clauses are read in one fixed order; a clause out of place, such as WHERE after ORDER
        // BY, is left over and rejected by finish or by the caller.
        do {
            s->items.push_back(selectItem());
        } while (acceptSymbol(","));
        if (acceptWord("FROM")) {
            do {
                s->from.push_back(tableRef());
            } while (acceptSymbol(","));
        }
        if (acceptWord("WHERE"))
            s->where = expression();
        if (acceptWord("GROUP")) {
            expectWord("BY");
            do {
                s->groupBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (acceptWord("HAVING"))
            s->having = expression();
        if (acceptWord("ORDER")) {
            expectWord("BY");
            do {
                OrderItem item;
                item.expr = expression();
                if (acceptWord("DESC"))
                    item.descending = true;
                else
                    acceptWord("ASC");
                s->orderBy.push_back(std::move(item));
            } while (acceptSymbol(","));
        }
        // UNION is detected only where it follows a complete SELECT, and is refused as unsupported
        // rather than as a syntax error.
        if (peek().isWord("UNION"))
            throw sqlError(value::err::OperationNotSupported, QStringLiteral("UNION wird nicht unterstützt."));
        return s;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        const int position = peek().position;
        if (acceptSymbol("*")) {
            item.expr = make(Expr::Kind::Star, position);
            return item;
        }
        // t.* and v.t.*
        std::size_t look = 0;
        QStringList qualifier;
        while (isNameStart(peek(look)) && peek(look + 1).isSymbol(".")) {
            qualifier << peek(look).text;
            look += 2;
            if (peek(look).isSymbol("*")) {
                m_pos += look + 1;
                item.expr = make(Expr::Kind::Star, position);
                item.expr->parts = qualifier;
                return item;
            }
        }
        item.expr = expression();
        // An alias may follow with or without AS: "Price * 2 Total" gives the alias Total.
        if (acceptWord("AS")) {
            item.alias = aliasName();
        } else if (isNameStart(peek())) {
            item.alias = aliasName();
        }
        return item;
    }

    QString aliasName()
    {
        const Token& t = peek();
        // Unlike tableAlias, this also takes a quoted string as the alias when isValidName accepts
        // its text.
        if (t.kind == TokenKind::Bracketed || (t.kind == TokenKind::String && isValidName(t.text))
            || (t.kind == TokenKind::Word && !isReserved(t)))
            return next().text;
        fail();
    }

    std::unique_ptr<TableRef> tableRef()
    {
        const Nesting nesting = nested();
        auto left = tablePrimary();
        // Builds a left-deep chain: "a INNER JOIN b ON x LEFT JOIN c ON y" becomes Join(Join(a,
        // b), c). Every join needs its ON, and a bare JOIN without INNER, LEFT or RIGHT is 3131.
        for (;;) {
            TableRef::JoinKind kind;
            // Taken before the join keyword, so the join node points at INNER, LEFT or RIGHT.
            const int position = peek().position;
            if (acceptWord("INNER")) {
                kind = TableRef::JoinKind::Inner;
            } else if (acceptWord("LEFT")) {
                kind = TableRef::JoinKind::Left;
                acceptWord("OUTER");
            } else if (acceptWord("RIGHT")) {
                kind = TableRef::JoinKind::Right;
                acceptWord("OUTER");
            } else if (peek().isWord("JOIN")) {
                failFrom();
            } else {
                return left;
            }
            if (!acceptWord("JOIN"))
                failFrom();
            auto join = std::make_unique<TableRef>();
            join->kind = TableRef::Kind::Join;
            join->join = kind;
            join->position = position;
            join->left = std::move(left);
            join->right = tablePrimary();
            if (!acceptWord("ON"))
                failFrom();
            join->on = expression();
            left = std::move(join);
        }
    }

    std::unique_ptr<TableRef> tablePrimary()
    {
        auto ref = std::make_unique<TableRef>();
        ref->position = peek().position;
        // After "(" comes either a derived table (a subquery with an optional alias) or a
        // parenthesized join. In the second case the prepared ref is discarded and the inner tree
        // is returned as is.
        if (acceptSymbol("(")) {
            if (peek().isWord("SELECT")) {
                ref->kind = TableRef::Kind::Subquery;
                ref->select = select();
                closeSubquery();
                ref->alias = tableAlias();
                return ref;
            }
            auto inner = tableRef();
            if (!acceptSymbol(")"))
                failFrom();
            return inner;
        }
        if (!isNameStart(peek()))
            failFrom();
        ref->name = next().text;
        // For db.table the first name moves to database; only one level of qualification is read.
        if (acceptSymbol(".")) {
            if (!isNameStart(peek()))
                failFrom();
            ref->database = ref->name;
            ref->name = next().text;
        }
        ref->alias = tableAlias();
        return ref;
    }

    QString tableAlias()
    {
        if (acceptWord("AS")) {
            if (!isNameStart(peek()))
                failFrom();
            return next().text;
        }
        // Without AS, any following non-reserved name becomes the alias; reserved words such as
        // WHERE or INNER end the reference instead.
        if (isNameStart(peek()))
            return next().text;
        return QString();
    }

    void insert(Statement& st)
    {
        st.kind = Statement::Kind::Insert;
        expectWord("INSERT");
        expectWord("INTO");
        st.target = tablePrimary();
        // Only a named table may receive rows; a subquery or a parenthesized join is refused with
        // 3075.
        if (st.target->kind != TableRef::Kind::Named)
            fail();
        if (acceptSymbol("(")) {
            do {
                QStringList parts {namePart()};
                while (acceptSymbol("."))
                    parts << namePart();
                // A qualified column such as t.Name keeps only its last part, Name.
                st.columns << parts.last();
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (acceptWord("VALUES")) {
            expectSymbol("(");
            do {
                st.values.push_back(expression());
            } while (acceptSymbol(","));
            expectSymbol(")");
        } else if (peek().isWord("SELECT")) {
            st.select = select();
        } else {
            fail();
        }
    }

    void update(Statement& st)
    {
        st.kind = Statement::Kind::Update;
        expectWord("UPDATE");
        // tableRef rather than tablePrimary, so the target of an UPDATE may be a join.
        st.target = tableRef();
        expectWord("SET");
        do {
            Assignment a;
            // Unlike INSERT columns, every part of a qualified column is kept here.
            a.column << namePart();
            while (acceptSymbol("."))
                a.column << namePart();
            expectSymbol("=");
            a.value = expression();
            st.assignments.push_back(std::move(a));
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            st.where = expression();
    }

    void deleteStatement(Statement& st)
    {
        st.kind = Statement::Kind::Delete;
        expectWord("DELETE");
        // Accepts DELETE FROM t, DELETE * FROM t and DELETE t.* FROM t; the qualifier of t.* is
        // skipped and not stored.
        if (!acceptSymbol("*")) {
            // DELETE t.* FROM t
            if (isNameStart(peek()) && peek(1).isSymbol(".") && peek(2).isSymbol("*"))
                m_pos += 3;
        }
        expectWord("FROM");
        st.target = tablePrimary();
        if (st.target->kind != TableRef::Kind::Named)
            fail();
        if (acceptWord("WHERE"))
            st.where = expression();
    }

    // ----- expressions, lowest precedence first -----

    std::unique_ptr<Expr> expression()
    {
        // One guard per entry, so parentheses, IN lists and call arguments each count toward the
        // limit.
        const Nesting nesting = nested();
        return binaryLevel(0);
    }

    // Levels of left-associative word operators: IMP, EQV, XOR, OR, AND.
    std::unique_ptr<Expr> binaryLevel(int level)
    {
        static const char* ops[] = {"IMP", "EQV", "XOR", "OR", "AND"};
        if (level == 5)
            return notLevel();
        auto left = binaryLevel(level + 1);
        while (peek().isWord(ops[level])) {
            const int position = peek().position;
            next();
            auto e = make(Expr::Kind::Binary, position);
            e->text = QString::fromLatin1(ops[level]);
            e->args.push_back(std::move(left));
            e->args.push_back(binaryLevel(level + 1));
            left = std::move(e);
        }
        return left;
    }

    std::unique_ptr<Expr> notLevel()
    {
        // NOT binds looser than comparisons, so "NOT a = b" is NOT(a = b). Stacked NOTs recurse,
        // each with its own depth guard.
        if (peek().isWord("NOT")) {
            const Nesting nesting = nested();
            const int position = next().position;
            auto e = make(Expr::Kind::Unary, position);
            e->text = QStringLiteral("NOT");
            e->args.push_back(notLevel());
            return e;
        }
        return comparison();
    }

    std::unique_ptr<Expr> comparison()
    {
        auto left = concat();
        // Loops so that comparisons chain leftwards: "a < b = c" gives =(<(a, b), c). Operands are
        // parsed at the concatenation level.
        for (;;) {
            const Token& t = peek();
            const int position = t.position;
            if (t.kind == TokenKind::Symbol
                && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<")
                    || t.text == QLatin1String(">") || t.text == QLatin1String("<=")
                    || t.text == QLatin1String(">="))) {
                auto e = make(Expr::Kind::Binary, position);
                e->text = next().text;
                e->args.push_back(std::move(left));
                e->args.push_back(concat());
                left = std::move(e);
                continue;
            }
            if (t.isWord("IS")) {
                next();
                auto e = make(Expr::Kind::IsNull, position);
                e->negated = acceptWord("NOT");
                expectWord("NULL");
                e->args.push_back(std::move(left));
                left = std::move(e);
                continue;
            }
            // NOT is taken here only before IN, BETWEEN or LIKE, and the node then carries the
            // position of NOT. A NOT anywhere else ends the comparison and is left to the caller.
            bool negated = false;
            if (t.isWord("NOT") && (peek(1).isWord("IN") || peek(1).isWord("BETWEEN") || peek(1).isWord("LIKE"))) {
                next();
                negated = true;
            }
            if (acceptWord("BETWEEN")) {
                auto e = make(Expr::Kind::Between, position);
                e->negated = negated;
                e->args.push_back(std::move(left));
                // The bounds are read at concatenation level, below AND, so the AND that separates
                // them is not taken as the logical operator.
                e->args.push_back(concat());
                expectWord("AND");
                e->args.push_back(concat());
                left = std::move(e);
                continue;
            }
            if (acceptWord("LIKE")) {
                auto e = make(Expr::Kind::Like, position);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(concat());
                left = std::move(e);
                continue;
            }
            if (acceptWord("IN")) {
                expectSymbol("(");
                std::unique_ptr<Expr> e;
                // IN (SELECT ...) gives InSelect with the left operand as its only arg. Otherwise
                // InList holds the left operand first and the list items after it.
                if (peek().isWord("SELECT")) {
                    e = make(Expr::Kind::InSelect, position);
                    e->args.push_back(std::move(left));
                    e->select = select();
                    closeSubquery();
                } else {
                    e = make(Expr::Kind::InList, position);
                    e->args.push_back(std::move(left));
                    do {
                        e->args.push_back(expression());
                    } while (acceptSymbol(","));
                    expectSymbol(")");
                }
                e->negated = negated;
                left = std::move(e);
                continue;
            }
            return left;
        }
    }

    // Shared loop for one left-associative level: operand parses the tighter level and symbols
    // lists this level's operators. For example, "8 - 3 - 1" gives -(-(8, 3), 1).
    std::unique_ptr<Expr> binarySymbols(
        std::unique_ptr<Expr> (Parser::*operand)(), std::initializer_list<const char*> symbols)
    {
        auto left = (this->*operand)();
        for (;;) {
            const char* found = nullptr;
            for (const char* s : symbols) {
                // "MOD" is the only entry matched as a word rather than a symbol. text stores the
                // listed spelling, so "mod" in the query is stored as "MOD".
                if (peek().isSymbol(s) || (std::strcmp(s, "MOD") == 0 && peek().isWord("MOD")))
                    found = s;
            }
            if (!found)
                return left;
            const int position = next().position;
            auto e = make(Expr::Kind::Binary, position);
            e->text = QString::fromLatin1(found);
            e->args.push_back(std::move(left));
            e->args.push_back((this->*operand)());
            left = std::move(e);
        }
    }

    std::unique_ptr<Expr> concat() { return binarySymbols(&Parser::additive, {"&"}); }
    std::unique_ptr<Expr> additive() { return binarySymbols(&Parser::modulo, {"+", "-"}); }
    std::unique_ptr<Expr> modulo() { return binarySymbols(&Parser::integerDivision, {"MOD"}); }
    std::unique_ptr<Expr> integerDivision() { return binarySymbols(&Parser::multiplicative, {"\\"}); }
    std::unique_ptr<Expr> multiplicative() { return binarySymbols(&Parser::unary, {"*", "/"}); }

    std::unique_ptr<Expr> unary()
    {
        // Signs nest ("--x" gives two Unary nodes) and bind looser than ^, so "-2 ^ 2" is -(2 ^
        // 2).
        if (peek().isSymbol("-") || peek().isSymbol("+")) {
            const Nesting nesting = nested();
            const Token& t = next();
            auto e = make(Expr::Kind::Unary, t.position);
            e->text = t.text;
            e->args.push_back(unary());
            return e;
        }
        return power();
    }

    std::unique_ptr<Expr> power()
    {
        // ^ groups leftwards ("2 ^ 3 ^ 2" is (2 ^ 3) ^ 2). Its right operand is a primary, so a
        // sign after it must be parenthesized: "2 ^ (-1)".
        auto left = primary();
        while (peek().isSymbol("^")) {
            const int position = next().position;
            auto e = make(Expr::Kind::Binary, position);
            e->text = QStringLiteral("^");
            e->args.push_back(std::move(left));
            e->args.push_back(primary());
            left = std::move(e);
        }
        return left;
    }

    std::unique_ptr<Expr> primary()
    {
        // Dispatches on the kind of the current token; the guard covers recursion through
        // parentheses and subqueries.
        const Nesting nesting = nested();
        const Token& t = peek();
        const int position = t.position;
        switch (t.kind) {
        case TokenKind::Number: {
            auto e = make(Expr::Kind::Number, position);
            e->text = next().text;
            bool ok = false;
            // text keeps the number as written, alongside the parsed double.
            e->number = e->text.toDouble(&ok);
            if (!ok)
                fail();
            return e;
        }
        case TokenKind::String: {
            auto e = make(Expr::Kind::String, position);
            e->text = next().text;
            return e;
        }
        case TokenKind::DateLiteral: {
            // The date is checked before the token is consumed, so a bad date gets its own 3075
            // message quoting "#text#". On success, number holds the date's serial value.
            const auto date = parseDateLiteral(t.text);
            if (!date)
                throw sqlError(value::err::SyntaxErrorInExpression,
                    QStringLiteral("Syntaxfehler in Datum in Abfrageausdruck ")
                        + quoteFragment(QStringLiteral("#") + t.text + QStringLiteral("#")) + QStringLiteral("."));
            auto e = make(Expr::Kind::Date, position);
            e->number = date->serial();
            e->text = next().text;
            return e;
        }
        case TokenKind::Symbol:
            // A "(" opens either a scalar subquery or a parenthesized expression; any other symbol
            // here is a 3075.
            if (acceptSymbol("(")) {
                if (peek().isWord("SELECT")) {
                    auto e = make(Expr::Kind::Subquery, position);
                    e->select = select();
                    closeSubquery();
                    return e;
                }
                auto e = expression();
                expectSymbol(")");
                return e;
            }
            // fail never returns, so control cannot fall into the Word case.
            fail();
        case TokenKind::Word:
            if (acceptWord("NULL"))
                return make(Expr::Kind::Null, position);
            if (t.isWord("TRUE") || t.isWord("FALSE")) {
                auto e = make(Expr::Kind::Boolean, position);
                // TRUE is stored as -1 and FALSE as 0.
                e->number = next().isWord("TRUE") ? -1 : 0;
                return e;
            }
            if (t.isWord("EXISTS")) {
                next();
                expectSymbol("(");
                auto e = make(Expr::Kind::Exists, position);
                e->select = select();
                closeSubquery();
                return e;
            }
            // A word followed by "(" is a call unless it is reserved; LEFT and RIGHT are let
            // through because they are also function names. A reserved word falls through to the
            // name case and fails in namePart.
            if (peek(1).isSymbol("(") && (!isReserved(t) || t.isWord("LEFT") || t.isWord("RIGHT")))
                return call();
            [[fallthrough]];
        case TokenKind::Bracketed: {
            auto e = make(Expr::Kind::Name, position);
            e->parts << namePart();
            // Parts are joined by "." or "!": "Forms!f!c" gives the parts Forms, f and c.
            while (peek().isSymbol(".") || peek().isSymbol("!")) {
                next();
                e->parts << namePart();
            }
            return e;
        }
        default: fail();
        }
    }

    std::unique_ptr<Expr> call()
    {
        auto e = make(Expr::Kind::Call, peek().position);
        // The function name is kept as written; "f()" returns with no args.
        e->text = next().text;
        expectSymbol("(");
        if (acceptSymbol(")"))
            return e;
        do {
            // A "*" directly before ")" becomes a Star node, as in Count(*). continue jumps to the
            // "," test, which fails and leaves the ")" for expectSymbol.
            if (peek().isSymbol("*") && (peek(1).isSymbol(")"))) {
                e->args.push_back(make(Expr::Kind::Star, next().position));
                continue;
            }
            e->args.push_back(expression());
        } while (acceptSymbol(","));
        expectSymbol(")");
        return e;
    }
};

} // namespace

Statement parseStatement(const QString& text)
{
    // The temporary Parser holds a reference to text, which lives until the call returns.
    return Parser(text).statement();
}

std::unique_ptr<Expr> parseExpression(const QString& text)
{
    return Parser(text).lone();
}

} // namespace jet::sql
