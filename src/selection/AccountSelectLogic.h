#pragma once
// The logic of ctlAccountSelect: one Finance account found by part of its code or name. Each change
// of the search text searches Accounts with a LIKE condition and lists up to MaxAcc hits, then
// "... mehr Konten >>>>>>"; the taken account is the criterion.
//
// Face: options "Kontentyp" (Kinds()) call KindClicked; the text box binds to text/setText and
// sends TextKeyDown, EscapeTyped, TextFocusLost; the list shows rows()/listCurrent() while
// listVisible() and sends setListCurrent, ListKeyDown, ListDoubleClick; leaving the control calls
// ControlFocusLost; the label shows SearchMode(). Focus moves are the face's, as the key members
// answer. Changed is raised when an account is taken.

#include "selection/ChangeNotifier.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace jet {
class Database;
}

namespace selection {

class AccountSelectLogic : public ChangeNotifier {
public:
    AccountSelectLogic();

    // The key codes and the shift state the key members take.
    enum Key { KeyEnter = 13, KeyEscape = 27, KeyPageUp = 33, KeyPageDown = 34, KeyUp = 38, KeyDown = 40, KeyH = 72 };
    static constexpr int ShiftCtrl = 2;

    QString Prefix;
    QString Postfix;
    QString AccountCode;
    QString AccountName;
    std::shared_ptr<jet::Database> DatabaseFin;
    int MaxAcc = 20;

    // "Konto: ", 20 hits a page, kind "Alle" chosen, the search and the choice emptied; no Changed.
    void ControlReset();

    // Takes the list's current row first (or clears the choice when there is none).
    std::int32_t AccountID();
    void setAccountID(std::int32_t id);
    int Mode() const { return m_mode; }
    // The kind of the next search; the options stay as they are.
    void setMode(int mode);
    bool ModeChangeEnabled() const { return m_modeChangeEnabled; }
    void setModeChangeEnabled(bool enabled) { m_modeChangeEnabled = enabled; }
    void Refresh();
    const QString& SearchMode() const { return m_searchMode; }
    void Help() const;
    static QString HelpText();

    // "Konto: 1020  Bank"; "" without an account. Postfix is not used.
    QString Description() const;
    // "(<column>='1020')"; "" without an account. The column is "<AccountCode>" unless given.
    QString SQL(const QString& column = QString()) const;
    // The query of the last search.
    const QString& SearchSQL() const { return m_sql; }

    // The widgets.
    static QStringList Kinds();
    int chosenKind() const { return m_chosenKind; }
    void KindClicked(int kind);
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const QStringList& rows() const { return m_rows; }
    bool listVisible() const { return m_listVisible; }
    int listCurrent() const { return m_listCurrent; }
    void setListCurrent(int row);
    // A key in the text box; true when the focus should move to the list.
    bool TextKeyDown(int keyCode, int shift);
    void EscapeTyped() { SelectionClear(); }
    void TextFocusLost();
    // A key in the list; true when the focus should move back to the text box.
    bool ListKeyDown(int keyCode, int shift);
    void ListDoubleClick() { SelectionTake(); }
    // The focus leaves the control: Esc waiting clears the choice, anything else takes the row.
    void ControlFocusLost(bool escapeWaiting);

private:
    void TextChange();
    void AccountSearch(const QString& column, const QString& pattern);
    void AccountListFill(bool more);
    void SelectionTake();
    void ListRowTake();
    void AccountLoad();
    void TakenAccountShow();
    void SelectionClear();
    void SearchReset();
    void ListClear();

    std::int32_t m_accountID = 0;
    int m_mode = 0;
    QString m_modeSQL;
    bool m_modeChangeEnabled = true;
    int m_chosenKind = -1;
    QString m_searchMode;
    QString m_sql;
    int m_showCount = 0;
    QList<std::int32_t> m_listIDs;
    QStringList m_rows;
    int m_listCurrent = -1;
    bool m_listVisible = false;
    bool m_noSearch = false;
    bool m_accountShown = false;
    QString m_text;
};

// The LIKE pattern of a search text: "10" gives "*10*", "^1" gives "1*", "u b b" gives "*u*b*b*".
QString AccountSearchPattern(const QString& text);

}  // namespace selection
