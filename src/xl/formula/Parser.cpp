// The formula parser: precedence from low to high: comparisons, "&", "+ -", "* /", "^", "%",
// negation, then operands (numbers, texts, booleans, errors, references, names, function calls,
// parentheses). Binary operators group from the left, as the spreadsheet evaluates them.

#include "xl/CellErrors.h"
#include "xl/formula/Formula.h"
#include "xl/formula/Functions.h"
#include "xl/formula/Tokenizer.h"

namespace xl::formula {

namespace {

// A corner of a reference, with hasRow and hasColumn taken from the address part; the corners of
// Rows and Columns references have only one of the two.
struct RefCorner {
    bool hasRow = false;
    bool hasColumn = false;
    RefPart row;
    RefPart column;
};

// A corner as the formula keeps it: relative A1 parts become offsets from the host cell.
std::optional<RefCorner> cornerOf(
    const std::optional<AddressPart>& part, Notation notation, int hostRow, int hostColumn)
{
    if (!part)
        return std::nullopt;
    RefCorner corner;
    corner.hasRow = part->hasRow;
    corner.hasColumn = part->hasColumn;
    const bool a1 = notation == Notation::A1;
    // In A1 a relative part becomes its offset from the host cell: "C2" in host row 4, column 1
    // gives row offset -2 and column offset +2. Absolute parts, and every R1C1 value, are kept as
    // written, since R1C1 relative values already are offsets.
    corner.row = {part->rowAbsolute || !a1 ? part->row : part->row - hostRow, part->rowAbsolute};
    corner.column = {part->columnAbsolute || !a1 ? part->column : part->column - hostColumn, part->columnAbsolute};
    return corner;
}

class Parser {
public:
    Parser(std::vector<Token> tokens, Notation notation, int hostRow, int hostColumn, const SheetNames& sheets)
        : m_tokens(std::move(tokens))
        , m_notation(notation)
        , m_hostRow(hostRow)
        , m_hostColumn(hostColumn)
        , m_sheets(sheets)
    {
    }

    std::unique_ptr<Node> parseAll()
    {
        auto node = comparison();
        // Tokens left over after a complete expression, as in "1 2", are an error.
        if (peek().type != Token::Type::End)
            throw ParseError("unexpected token");
        return node;
    }

private:
    // Positions past the end are clamped to the last token, which parseAll expects to be End, so
    // lookahead at the end reads that token again.
    const Token& peek(int ahead = 0) const
    {
        const std::size_t i = std::min(m_pos + std::size_t(ahead), m_tokens.size() - 1);
        return m_tokens[i];
    }
    const Token& next() { return m_tokens[std::min(m_pos++, m_tokens.size() - 1)]; }
    bool isOperator(const char* op) const
    {
        return peek().type == Token::Type::Operator && peek().text == QLatin1String(op);
    }

    static std::unique_ptr<Node> make(NodeType type)
    {
        auto node = std::make_unique<Node>();
        node->type = type;
        return node;
    }
    static std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto node = make(NodeType::Binary);
        node->op = op;
        node->children.push_back(std::move(a));
        node->children.push_back(std::move(b));
        return node;
    }

    // Each operator found joins the tree built so far with the next operand, so 1-2-3 is (1-2)-3
    // and 2^3^2 is (2^3)^2 = 64. isOperator compares the whole token text, so "<" does not match
    // "<=".
    template <typename Next> std::unique_ptr<Node> leftAssociative(std::initializer_list<const char*> ops, Next next)
    {
        auto node = next();
        while (true) {
            const char* found = nullptr;
            for (const char* op : ops)
                if (isOperator(op))
                    found = op;
            if (!found)
                return node;
            this->next();
            node = binary(QLatin1String(found), std::move(node), next());
        }
    }

    std::unique_ptr<Node> comparison()
    {
        return leftAssociative({"=", "<>", "<", "<=", ">", ">="}, [this] { return concatenation(); });
    }
    std::unique_ptr<Node> concatenation()
    {
        return leftAssociative({"&"}, [this] { return additive(); });
    }
    std::unique_ptr<Node> additive()
    {
        return leftAssociative({"+", "-"}, [this] { return multiplicative(); });
    }
    std::unique_ptr<Node> multiplicative()
    {
        return leftAssociative({"*", "/"}, [this] { return power(); });
    }
    std::unique_ptr<Node> power()
    {
        return leftAssociative({"^"}, [this] { return percent(); });
    }
    // Percent sits between power and unary, so 50%^2 is (50%)^2, and 1%% applies percent twice.
    std::unique_ptr<Node> percent()
    {
        auto node = unary();
        while (isOperator("%")) {
            next();
            auto p = make(NodeType::Percent);
            p->children.push_back(std::move(node));
            node = std::move(p);
        }
        return node;
    }
    std::unique_ptr<Node> unary()
    {
        // Signs recurse and bind tighter than every binary operator, "^" included, so -2^2 is
        // (-2)^2 = 4.
        if (isOperator("+") || isOperator("-")) {
            auto node = make(NodeType::Unary);
            node->op = next().text;
            node->children.push_back(unary());
            return node;
        }
        return primary();
    }

    std::unique_ptr<Node> primary()
    {
        const Token& t = peek();
        switch (t.type) {
        // A Paren node is kept rather than only its contents, so text written back shows the same
        // parentheses.
        case Token::Type::Open: {
            next();
            auto node = make(NodeType::Paren);
            node->children.push_back(comparison());
            if (next().type != Token::Type::Close)
                throw ParseError("')' expected");
            return node;
        }
        case Token::Type::Text: {
            auto node = make(NodeType::Text);
            node->text = next().text;
            return node;
        }
        case Token::Type::Error: {
            auto node = make(NodeType::Error);
            node->code = next().errorCode;
            if (node->code == cellError::Ref) {
                // "#REF!" stands for a reference that was deleted.
                node->type = NodeType::RefError;
            }
            return node;
        }
        case Token::Type::Number: {
            // In A1 a digits-only number followed by ":" starts a row range such as 1:3.
            if (m_notation == Notation::A1 && t.digitsOnly && peek(1).type == Token::Type::Colon)
                return reference(0);
            auto node = make(NodeType::Number);
            node->number = next().number;
            return node;
        }
        // A sheet prefix must name a known sheet and must be followed by a reference; reference
        // rejects a name or a call in that place.
        case Token::Type::Sheet: {
            const QString name = next().text;
            const std::uint64_t id = m_sheets.idOf ? m_sheets.idOf(name) : 0;
            if (id == 0)
                throw ParseError("unknown sheet");
            return reference(id);
        }
        case Token::Type::Word: {
            // A word followed by "(" is a function call, whatever its name.
            if (peek(1).type == Token::Type::Open)
                return call();
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                || t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                auto node = make(NodeType::Boolean);
                node->number = t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
                next();
                return node;
            }
            // A word that parses as no address part falls through to a name.
            if (const auto c = corner(t)) {
                // In A1 a lone column or row ("A", "x") is a name unless a ":" makes it a range.
                if (m_notation == Notation::R1C1 || (c->hasRow && c->hasColumn) || peek(1).type == Token::Type::Colon)
                    return reference(0);
            }
            auto node = make(NodeType::Name);
            node->text = next().text;
            // hasNameForm decides which other words are accepted; a word that is neither a
            // reference, a boolean nor a valid name is a ParseError.
            if (!hasNameForm(node->text))
                throw ParseError("invalid name");
            return node;
        }
        default: throw ParseError("operand expected");
        }
    }

    std::optional<RefCorner> corner(const Token& t) const
    {
        if (t.type == Token::Type::Number) {
            // A Number token counts as a corner only in A1, and only when it consists of digits
            // alone.
            if (!t.digitsOnly || m_notation != Notation::A1)
                return std::nullopt;
            return cornerOf(parseA1Part(t.text), m_notation, m_hostRow, m_hostColumn);
        }
        if (t.type != Token::Type::Word)
            return std::nullopt;
        return cornerOf(m_notation == Notation::A1 ? parseA1Part(t.text) : parseR1C1Part(t.text), m_notation, m_hostRow,
            m_hostColumn);
    }

    std::unique_ptr<Node> reference(std::uint64_t sheetId)
    {
        const auto first = corner(peek());
        if (!first)
            throw ParseError("reference expected");
        next();
        RefCorner last = *first;
        bool pair = false;
        if (peek().type == Token::Type::Colon) {
            next();
            const auto second = corner(peek());
            if (!second)
                throw ParseError("reference expected after ':'");
            next();
            last = *second;
            pair = true;
        }
        // Both corners must have the same parts, so a column-only corner paired with a full cell
        // is rejected.
        if (first->hasRow != last.hasRow || first->hasColumn != last.hasColumn)
            throw ParseError("mixed reference");
        auto node = make(NodeType::Reference);
        Reference& ref = node->ref;
        ref.sheetId = sheetId;
        ref.row1 = first->row;
        ref.column1 = first->column;
        ref.row2 = last.row;
        ref.column2 = last.column;
        // The lone row and column checks below matter after a sheet prefix, which calls reference
        // directly: in A1 "Sheet1!4" is rejected, while "Sheet1!4:4" is a Rows reference.
        if (first->hasRow && first->hasColumn) {
            ref.kind = pair ? Reference::Kind::Area : Reference::Kind::Cell;
        } else if (first->hasRow) {
            // A1 wants "4:4" for a whole row; R1C1 writes "R4".
            if (!pair && m_notation == Notation::A1)
                throw ParseError("row needs a range");
            ref.kind = Reference::Kind::Rows;
        } else {
            if (!pair && m_notation == Notation::A1)
                throw ParseError("column needs a range");
            ref.kind = Reference::Kind::Columns;
        }
        Area area;
        // A reference that already leaves the sheet at its host cell is rejected here rather than
        // stored.
        if (!ref.resolve(m_hostRow, m_hostColumn, area))
            throw ParseError("reference outside the sheet");
        return node;
    }

    std::unique_ptr<Node> call()
    {
        auto node = make(NodeType::Call);
        // Names are upper-cased, so sum( and SUM( give the same node and the same key.
        node->text = next().text.toUpper();
        next(); // "("
        // An empty list "()" means zero arguments, not one Missing argument.
        if (peek().type == Token::Type::Close) {
            next();
            if (!acceptsArgumentCount(node->text, 0))
                throw ParseError("wrong number of arguments");
            return node;
        }
        while (true) {
            // An empty slot before "," or ")" becomes a Missing node: IF(a,,b) gives a, Missing,
            // b, and F(1,) gives 1, Missing.
            if (peek().type == Token::Type::Comma || peek().type == Token::Type::Close)
                node->children.push_back(make(NodeType::Missing));
            else
                node->children.push_back(comparison());
            const Token& t = next();
            if (t.type == Token::Type::Close) {
                // Argument counts are checked here as well as in callFunction, so a known function
                // with a wrong count is already a ParseError when the formula is entered.
                if (!acceptsArgumentCount(node->text, int(node->children.size())))
                    throw ParseError("wrong number of arguments");
                return node;
            }
            if (t.type != Token::Type::Comma)
                throw ParseError("',' or ')' expected");
        }
    }

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    Notation m_notation;
    int m_hostRow;
    int m_hostColumn;
    // Held by reference; parse keeps the caller's SheetNames alive for the parser's whole life,
    // since the parser is local to it.
    const SheetNames& m_sheets;
};

}  // namespace

std::shared_ptr<const Formula> Formula::parse(
    const QString& text, Notation notation, int hostRow, int hostColumn, const SheetNames& sheets)
{
    // A ParseError thrown by the parser is not caught here and reaches the caller of parse.
    Parser parser(tokenize(text), notation, hostRow, hostColumn, sheets);
    return std::make_shared<const Formula>(parser.parseAll());
}

}  // namespace xl::formula
