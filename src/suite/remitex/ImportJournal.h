#pragma once
// The import journal of the payment-import module (RemitexModule.ImportJournal): imports a payment
// file (PaymentFile) into ImportData, analyses the imported payments against the payment accounts
// (PaymentMatcher), transfers the open ones into PayData, lets the user choose which imported
// payments a sheet lists, and edits them. Each step that changes data runs in one transaction.
//
// Duplicates: a payment an earlier import already holds is imported flagged "D" and is never
// transferred. Payments are compared as their files gave them (the Sent* columns, set at import and
// never edited), whatever the editors corrected; a payment once transferred is no longer edited. With an end-to-end
// reference, a payment is the one of the same sender and reference, in an earlier import or earlier in the same file.
// Without one, it is the one of the same sender, receiver, date and amount in an earlier import, counted: a file
// holding two such payments holds two, and only as many as the earlier imports hold are duplicates. The creditor's name
// as the file gives it is kept (ReceiverName).
//
// A payment imported before the file was brought up to the Sent* columns (they are Null, see ModuleSchema::checkFile)
// is compared as it stands, and may have been corrected. A payment that is not a duplicate and may be such a one
// corrected (UpgradedPayments: dated on or before the last day of those payments, or on or before the day of the
// upgrade and equal to one of them but in one field), whatever its file, is imported held ("Z"): told with the
// payment it resembles most, or the day where none does, the reason kept with it (HeldReason); never transferred,
// analysed or released by a run; the user sets it to "O" in the table editor, which tells the reason and asks
// first, or removes it. Each payment keeps its file's name and message ID.
//
// The whole-number arguments of Import, Analyze, Transfer and Choose are accepted and not used.

#include "value/Variant.h"

#include <QString>

namespace suite {

class RemitexModule;

class ImportJournal : public value::Object {
public:
    explicit ImportJournal(RemitexModule& module)
        : m_module(module)
    {
    }

    // Asks for the payment file (file question "RemitexImportFile"; a relative path is taken in the
    // folder of the module's database) and imports it. A refused file (Error 5, see PaymentFile)
    // imports nothing. Error 91 without a database. The payments held and those not in CHF are told
    // in a box each, and go into the suite's trace ("Zurückgehalten", "Nicht in CHF"; TracedMsgBox).
    virtual void Import(int& options);
    // Matches the payments not yet transferred again.
    virtual void Analyze(int& options);
    // Asks for confirmation ("RemitexTransfer") and transfers the open payments into PayData; Filter,
    // Order and Description then describe the entry journal of the payments not yet booked.
    virtual void Transfer(int& options);
    // The chooser of the import journal ("ImportJournalChooser", captioned Title): status, period and
    // order; Filter, Order, Description and Glossary then describe the choice.
    virtual void Choose(int& options);
    // The imported payment of that ID in a form ("ImportDataEdit"); False for an unknown ID, a
    // payment already transferred (told), a cancel or no change.
    virtual bool EditRecord(long& id);
    // The table editor of all imported payments ("ImportDataList"); a change to or the removal of a
    // payment already transferred or booked is refused (told, and the table asked again), as is any
    // change of a status but a held payment's set to "O" with both its accounts. That release tells why
    // the payment is held and asks first (default No); No keeps the payment held with none of its
    // changes, and stores the table's other changes.
    virtual bool EditImportData();

    bool Canceled() const { return m_canceled; }
    const QString& ImportDescription() const { return m_importDescription; }
    QString Glossary() const;
    const QString& Filter() const { return m_filter; }
    const QString& Order() const { return m_order; }
    const QString& Description() const { return m_description; }
    const QString& Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // The import of a file already chosen; what Import does after the question.
    void importFile(const QString& path);

private:
    RemitexModule& m_module;
    bool m_canceled = true;
    QString m_importDescription;
    QString m_filter;
    QString m_order;
    QString m_description;
    QString m_title = QStringLiteral("Importjournal");
};

} // namespace suite
