/*
 * Runs the account search control over the Finance database. The typed text's first characters
 * pick a column (Code or Name), a LIKE pattern and a prompt. The search restricts by the chosen
 * kind and fills one page of hits, keeping IDs and rows in parallel. Taking a row loads that
 * account by ID and shows it as the text. m_noSearch and m_accountShown keep that written-back
 * text from being searched, and Changed is raised only by TakenAccountShow with a nonzero ID.
 */
#include "selection/AccountSelectLogic.h"

#include "foundation/SqlText.h"
#include "foundation/TextFunctions.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Recordset.h"
#include "selection/ConditionText.h"
#include "selection/RecordFields.h"
#include "ui/MessageBox.h"
#include "value/Error.h"

namespace selection {

namespace {

const QString kCode = QStringLiteral("Code");
const QString kName = QStringLiteral("Name");
const QString kPromptStart = QStringLiteral("Konto:<Punkt>/'0-9' Name:<Leer>/'a-z' Hilfe:<Ctrl-H>");
const QString kPromptCode = QStringLiteral("Suchen nach Konto");
const QString kPromptName = QStringLiteral("Suchen nach Name");
const QString kPromptCodeBegins = QStringLiteral("Suchen nach Konto beginnend mit...");
const QString kPromptNameBegins = QStringLiteral("Suchen nach Name beginnend mit...");
const QString kMoreRow = QStringLiteral("... mehr Konten >>>>>>");

// Maps a kind index, as in Kinds(), to its extra WHERE part; 0 ("Alle") and unknown indexes add
// none.
QString modeSQL(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("(NOT IsMaster) AND (NOT IsSum)");
    case 2: return QStringLiteral("IsGeneralLedger AND (NOT IsMaster) AND (NOT IsSum)");
    case 3: return QStringLiteral("(NOT IsMaster) AND (NOT IsSum) AND (MasterID > 0)");
    case 4: return QStringLiteral("IsMaster");
    case 5: return QStringLiteral("IsSum");
    default: return QString();
    }
}

}  // namespace

QString AccountSearchPattern(const QString& text)
{
    // Spaces become wildcards so the words match in order; with a leading caret the match is
    // anchored at the start, so "^1 a" gives "1*a*".
    if (text.isEmpty())
        return QString();
    if (text.startsWith(u'^'))
        return foundation::StrTranslate(text.mid(1), QStringLiteral(" "), QStringLiteral("*")) + u'*';
    return u'*' + foundation::StrTranslate(text, QStringLiteral(" "), QStringLiteral("*")) + u'*';
}

AccountSelectLogic::AccountSelectLogic()
{
    ControlReset();
}

void AccountSelectLogic::ControlReset()
{
    Prefix = QStringLiteral("Konto: ");
    Postfix.clear();
    MaxAcc = 20;
    // From the constructor m_chosenKind is -1, so this sets kind 0 and its SQL; a later reset with
    // kind 0 already chosen changes nothing here.
    KindClicked(0);
    SearchReset();
}

QStringList AccountSelectLogic::Kinds()
{
    return {QStringLiteral("Alle"), QStringLiteral("Konten"), QStringLiteral("Fibu"), QStringLiteral("Klienten"),
        QStringLiteral("Sammelkonti"), QStringLiteral("Summen")};
}

void AccountSelectLogic::KindClicked(int kind)
{
    // A real change empties the text, which sets the start prompt but searches nothing because an
    // empty text has no pattern, and then empties the list.
    if (kind < 0 || kind >= Kinds().size() || kind == m_chosenKind)
        return;
    m_chosenKind = kind;
    setMode(kind);
    setText(QString());
    ListClear();
}

std::int32_t AccountSelectLogic::AccountID()
{
    // A highlighted row that was not yet taken becomes the choice; with no current row the choice
    // is cleared and 0 returned, and on the "more" row the list pages on and 0 is returned.
    SelectionTake();
    return m_accountID;
}

void AccountSelectLogic::setAccountID(std::int32_t id)
{
    m_accountID = id;
    Refresh();
}

void AccountSelectLogic::setMode(int mode)
{
    m_mode = mode;
    m_modeSQL = modeSQL(mode);
}

void AccountSelectLogic::Refresh()
{
    ListClear();
    AccountLoad();
}

QString AccountSelectLogic::HelpText()
{
    const QStringList lines = {
        QStringLiteral("1 - Nach Konto (Kontennummer) suchen: Beginnen sie den Suchbegriff mit einer Zahl (0-9) oder mit "
                       "einem  <Punkt>. Der <Punkt> an der ersten Stelle wird nicht für die Suche verwendet."),
        QStringLiteral("2 - Nach Name (Kontoname) suchen: Beginnen sie den Suchbegriff mit einem Buchstaben oder mit "
                       "einer <Leerstelle>. Die <Leerstelle> an der ersten Stelle wird nicht für die Suche verwendet."),
        QStringLiteral("3 - Suchen beginnend mit: Beginnen sie den Suchbegriff mit '^' <Caret>."),
        QStringLiteral("4 - Aus der Liste auswählen (Tastatur): Mit der <Nach-unten> bzw. <Nach-oben> Taste können "
                       "sie das gewünschte Konto auswählen."),
        QStringLiteral("5 - Aus der Liste wählen (Maus): Die Zeile mit dem gewünschten Konto doppelklicken."),
        QStringLiteral("6 - Von der Liste zurück zum Suchbegriff: Mit der <Ctrl-nach-oben> oder <Ctrl-Pg-Up> "
                       "Tastenkombination."),
        QStringLiteral("7 - Auswahl Bestätigen: Mit der <Tab> Taste."),
        QStringLiteral("8 - Abbrechen: Mit der <Escape> Taste."),
        QStringLiteral("9 - Suchtipps:"),
        QStringLiteral("- Kontonummer '00001234': Eingabe: '1234' (ohne führende Nullen)."),
        QStringLiteral("- Kontonummer '1000': Eingabe: '^1'."),
        QStringLiteral("- Kontoname 'Ueli Beispiel Bern': Eingabe: 'u b b' (mit <Leerstellen> dazwischen)."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void AccountSelectLogic::Help() const
{
    ui::MsgBox(HelpText(), ui::style::OKOnly, QStringLiteral("Hilfe Konto suchen/auswählen"));
}

QString AccountSelectLogic::Description() const
{
    if (AccountCode.isEmpty())
        return QString();
    return Prefix + AccountCode + QStringLiteral("  ") + AccountName;
}

QString AccountSelectLogic::SQL(const QString& column) const
{
    if (AccountCode.isEmpty())
        return QString();
    return u'(' + ColumnOrPlaceholder(column, QStringLiteral("<AccountCode>")) + u'='
        + foundation::StrQuote(AccountCode, QStringLiteral("'")) + u')';
}

// ---- the text box and the list ---------------------------------------------------------------

void AccountSelectLogic::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    TextChange();
}

void AccountSelectLogic::TextChange()
{
    if (m_accountShown || m_noSearch)
        return;
    const QString& t = m_text;
    QString column = kCode;
    QString search;
    QString prompt;
    // ".", " " or "^" in front steer the search: "." forces Code, " " forces Name, and either with
    // "^" means begins-with, so ".^10" searches Code with "10*". A marker alone searches nothing
    // and only sets the prompt.
    const bool dotCaret = t.startsWith(QLatin1String(".^")) || t.startsWith(QLatin1String("^."));
    const bool blankCaret = t.startsWith(QLatin1String(" ^")) || t.startsWith(QLatin1String("^ "));
    if (t.isEmpty()) {
        prompt = kPromptStart;
    } else if (t == QLatin1String("^")) {
        prompt = QStringLiteral("Suchen beginnend mit...");
    } else if (t == QLatin1String(".")) {
        prompt = kPromptCode;
    } else if (t == QLatin1String(" ")) {
        column = kName;
        prompt = kPromptName;
    } else if (dotCaret) {
        search = t.size() > 2 ? u'^' + t.mid(2) : QString();
        prompt = kPromptCodeBegins;
    } else if (blankCaret) {
        column = kName;
        search = t.size() > 2 ? u'^' + t.mid(2) : QString();
        prompt = kPromptNameBegins;
    } else if (t.startsWith(u'.')) {
        search = t.mid(1);
        prompt = kPromptCode;
    } else if (t.startsWith(u' ')) {
        column = kName;
        search = t.mid(1);
        prompt = kPromptName;
    } else if (foundation::StrFindAny(t, QStringLiteral("01234567890")) == 1) {
        search = t;
        prompt = kPromptCode;
    } else {
        column = kName;
        search = t;
        prompt = kPromptName;
    }
    AccountSearch(column, AccountSearchPattern(search));
    if (prompt != m_searchMode)
        m_searchMode = prompt;
}

void AccountSelectLogic::AccountSearch(const QString& column, const QString& pattern)
{
    // Without a pattern or a database the previous list stays as it was.
    if (m_noSearch || m_accountShown || pattern.isEmpty() || !DatabaseFin)
        return;
    QString condition = QStringLiteral("Accounts.") + column + QStringLiteral(" LIKE ") + foundation::StrQuote(pattern, QStringLiteral("'"));
    // The kind's condition is ANDed on: pattern "*10*" on Code with kind 4 gives "(Accounts.Code
    // LIKE '*10*') AND (IsMaster)".
    if (!m_modeSQL.isEmpty())
        condition = u'(' + condition + QStringLiteral(") AND (") + m_modeSQL + u')';
    m_sql = QStringLiteral("SELECT Accounts.ID, Accounts.Code, Accounts.Name FROM ACCOUNTS WHERE (") + condition
        + QStringLiteral(") ORDER BY Accounts.") + column + u';';
    m_showCount = MaxAcc;
    AccountListFill(false);
}

void AccountSelectLogic::ListClear()
{
    m_listVisible = false;
    m_listIDs.clear();
    m_rows.clear();
    m_listCurrent = -1;
}

void AccountSelectLogic::AccountListFill(bool more)
{
    // "More" grows the page by MaxAcc and reruns the whole query; with MaxAcc 20 the second fill
    // lists up to 40 rows, and the current row moves to row 20, the first new hit.
    if (more)
        m_showCount += MaxAcc;
    m_accountID = 0;
    ListClear();
    if (!DatabaseFin)
        return;
    try {
        auto rs = DatabaseFin->OpenRecordset(m_sql, jet::dbOpenSnapshot);
        // IDs and rows grow together, so a row index is also an ID index.
        while (!rs->Eof() && m_listIDs.size() < m_showCount) {
            m_listIDs.append(FieldID(*rs, QStringLiteral("ID")));
            m_rows.append(FieldText(*rs, kCode) + QStringLiteral("  ") + FieldText(*rs, kName));
            if (m_listCurrent < 0)
                m_listCurrent = 0;
            rs->MoveNext();
        }
        // A record still left means more hits, so a row with ID -1 is added, and ListRowTake
        // treats it as the request for the next page.
        if (!rs->Eof()) {
            m_listIDs.append(-1);
            m_rows.append(kMoreRow);
        }
        rs->Close();
    } catch (const value::Error&) {
        // A pattern the database refuses while typing shows no hits.
        ListClear();
        return;
    }
    if (!m_listIDs.isEmpty()) {
        m_listVisible = true;
        if (more)
            m_listCurrent = m_showCount - MaxAcc;
    }
}

void AccountSelectLogic::setListCurrent(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_listCurrent = row;
}

void AccountSelectLogic::SelectionTake()
{
    if (m_listCurrent < 0 || m_listCurrent >= m_listIDs.size())
        SelectionClear();
    else
        ListRowTake();
}

void AccountSelectLogic::ListRowTake()
{
    const std::int32_t id = m_listIDs[m_listCurrent];
    if (id < 0) {
        AccountListFill(true);
        return;
    }
    m_accountID = id;
    AccountLoad();
}

void AccountSelectLogic::AccountLoad()
{
    AccountCode.clear();
    AccountName.clear();
    // Without an ID or a database, and for an ID not found, code and name stay empty.
    if (m_accountID > 0 && DatabaseFin) {
        auto rs = DatabaseFin->OpenRecordset(
            QStringLiteral("SELECT Accounts.ID, Accounts.Code, Accounts.Name FROM ACCOUNTS WHERE (Accounts.ID = ")
                + QString::number(m_accountID) + QStringLiteral(" );"),
            jet::dbOpenSnapshot);
        if (!rs->Eof()) {
            AccountCode = FieldText(*rs, kCode);
            AccountName = FieldText(*rs, kName);
        }
        rs->Close();
    }
    TakenAccountShow();
}

void AccountSelectLogic::TakenAccountShow()
{
    // With an ID the text becomes "code  name" and the hidden list holds only that account, so a
    // later AccountID takes it again through SelectionTake, reloads it and raises Changed again.
    m_noSearch = true;
    if (m_accountID != 0) {
        m_accountShown = true;
        m_text = AccountCode + QStringLiteral("  ") + AccountName;
        m_listIDs = {m_accountID};
        m_rows = {m_text};
        m_listCurrent = 0;
        m_listVisible = false;
        m_noSearch = false;
        raiseChanged();
        return;
    }
    m_accountShown = false;
    m_text.clear();
    m_listVisible = false;
    m_noSearch = false;
}

void AccountSelectLogic::SelectionClear()
{
    m_accountID = 0;
    m_listCurrent = -1;
    AccountLoad();
}

void AccountSelectLogic::SearchReset()
{
    m_noSearch = true;
    ListClear();
    m_accountID = 0;
    AccountCode.clear();
    AccountName.clear();
    m_searchMode = kPromptStart;
    m_text.clear();
    m_noSearch = false;
}

bool AccountSelectLogic::TextKeyDown(int keyCode, int shift)
{
    // The first key after a taken account empties the text; setText runs while m_accountShown is
    // still set, so that emptying starts no search.
    if (m_accountShown) {
        setText(QString());
        m_accountShown = false;
    }
    if (keyCode == KeyDown || keyCode == KeyPageDown) {
        // Down moves to the list only while it is shown with a current row, and it selects the
        // second row when there is one.
        if (m_listCurrent < 0 || !m_listVisible)
            return false;
        if (m_rows.size() > 1)
            m_listCurrent = 1;
        return true;
    }
    if (keyCode == KeyEnter && m_listCurrent >= 0)
        SelectionTake();
    else if (keyCode == KeyH && shift == ShiftCtrl)
        Help();
    return false;
}

void AccountSelectLogic::TextFocusLost()
{
    if (foundation::Trim(m_text).isEmpty())
        SelectionClear();
}

bool AccountSelectLogic::ListKeyDown(int keyCode, int shift)
{
    if (keyCode == KeyH && shift == ShiftCtrl) {
        Help();
        return false;
    }
    // Focus goes back to the text box with Ctrl+Up or Ctrl+PgUp from any row, or with plain Up or
    // PgUp from the first row.
    return (keyCode == KeyUp || keyCode == KeyPageUp) && (shift == ShiftCtrl || m_listCurrent == 0);
}

void AccountSelectLogic::ControlFocusLost(bool escapeWaiting)
{
    if (escapeWaiting)
        SelectionClear();
    else
        SelectionTake();
}

}  // namespace selection
