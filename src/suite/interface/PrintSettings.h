#pragma once
// The suite's page settings for new report sheets (SuiteInterface.PrintSettings): the landscape
// wish and the texts and pictures of page headers and footers, kept in the settings storage.
// Texts use the spreadsheet's header codes (&P page, &N pages, &D date, &F file, &A sheet).

#include "value/Variant.h"

#include <memory>

namespace suite {

class SettingsStorage;

class PrintSettings : public value::Object {
public:
    explicit PrintSettings(std::shared_ptr<SettingsStorage> storage)
        : m_storage(std::move(storage))
    {
    }

    // False until set.
    bool Landscape() const;
    void setLandscape(bool landscape);

    QString LeftHeader() const { return text("LeftHeader"); }
    QString CenterHeader() const { return text("CenterHeader"); }
    QString RightHeader() const { return text("RightHeader"); }
    // Default "Seite &P von &N".
    QString LeftFooter() const { return text("LeftFooter"); }
    QString CenterFooter() const { return text("CenterFooter"); }
    // Default "&D".
    QString RightFooter() const { return text("RightFooter"); }
    // File names, "" for none.
    QString LeftHeaderPicture() const { return text("LeftHeaderPicture"); }
    QString CenterHeaderPicture() const { return text("CenterHeaderPicture"); }
    QString RightHeaderPicture() const { return text("RightHeaderPicture"); }
    QString LeftFooterPicture() const { return text("LeftFooterPicture"); }
    QString CenterFooterPicture() const { return text("CenterFooterPicture"); }
    QString RightFooterPicture() const { return text("RightFooterPicture"); }

    // Sets one of the texts or pictures above by its member name; error 5 for another name, and for a
    // text that would make its header or footer longer than a saved workbook holds
    // (xl::PageSetup::MaxHeaderFooterLength), the setting named in the message and left as it was.
    void set(const QString& name, const QString& text);

private:
    QString text(const char* name) const;

    std::shared_ptr<SettingsStorage> m_storage;
};

} // namespace suite
