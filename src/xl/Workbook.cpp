/*
 * Holds a workbook's state and lifecycle. create builds it with one sheet, and SaveAs and Save
 * write through the application's writer and then record the file. Close raises the application's
 * event and may save, then close detaches every sheet and tells the application. Parsed formulas
 * are shared through two caches, one keyed by R1C1 text and one by the formula's key. sheetNames
 * gives the parser a mapping between sheet names and ids.
 */
#include "xl/Workbook.h"

#include "value/Error.h"
#include "xl/Application.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/Names.h"
#include "xl/Sheets.h"
#include "xl/Worksheet.h"

#include <QFileInfo>

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

namespace {

// Parsed formulas kept for sharing; the caches start afresh when they grow past these sizes.
constexpr int MaxCachedTexts = 4096;
constexpr int MaxSharedFormulas = 16384;

}  // namespace

std::shared_ptr<Workbook> Workbook::create(const std::shared_ptr<Application>& application, const QString& name)
{
    // The constructor is private, so the shared_ptr is built from new. The first sheet needs that
    // shared_ptr, so it is made afterwards.
    auto workbook = std::shared_ptr<Workbook>(new Workbook(application, name));
    auto sheet = Worksheet::create(workbook, workbook->m_sheets->nextDefaultName());
    workbook->m_sheets->insert(0, sheet);
    workbook->m_activeSheet = sheet;
    return workbook;
}

// Without an application, calculation starts out automatic.
Workbook::Workbook(const std::shared_ptr<Application>& application, const QString& name)
    : m_application(application)
    , m_name(name)
    , m_automatic(!application || application->automaticCalculation())
    , m_sheets(std::make_unique<xl::Sheets>(*this))
    , m_names(std::make_unique<xl::Names>(*this))
    , m_properties(std::make_unique<xl::CustomDocumentProperties>(*this))
{
}

// Sheets keep a plain pointer back to the workbook, so they are detached here as well as in close.
Workbook::~Workbook()
{
    for (const auto& sheet : *m_sheets)
        sheet->detach();
}

QString Workbook::FullName() const
{
    return m_path.isEmpty() ? m_name : m_path + '/' + m_name;
}

void Workbook::SaveAs(const QString& fileName, const Variant& fileFormat, const Variant& password,
    const Variant& writeResPassword, const Variant& readOnlyRecommended, const Variant& createBackup)
{
    const auto application = Parent();
    if (!m_open || !application || !application->workbookWriter())
        throw Error(err::ApplicationDefined);
    QString path = fileName.trimmed();
    path.replace('\\', '/');
    if (path.isEmpty() || path.endsWith('/'))
        throw Error(err::ApplicationDefined);
    // A name whose last part has no dot gets ".xlsx": "C:\Data\report" becomes
    // "C:/Data/report.xlsx", while "report.v2" is kept as it is.
    if (!QFileInfo(path).fileName().contains('.'))
        path += QStringLiteral(".xlsx");
    application->workbookWriter()(
        *this, SaveRequest {path, fileFormat, password, writeResPassword, readOnlyRecommended, createBackup});
    // Runs only after the writer returns, so a write that throws leaves Name, Path and Saved
    // unchanged.
    setFile(QFileInfo(path).absoluteFilePath());
}

void Workbook::setFile(const QString& path)
{
    const QFileInfo info(path);
    m_name = info.fileName();
    m_path = info.absolutePath();
    m_saved = true;
}

void Workbook::Save()
{
    if (m_path.isEmpty())
        throw Error(err::ApplicationDefined);
    SaveAs(FullName());
}

void Workbook::Close(const Variant& saveChanges, const Variant& fileName)
{
    if (!m_open)
        return;
    // Holds a reference while subscribers run. A subscriber may itself close the workbook, hence
    // the second m_open check.
    const auto self = shared_from_this();
    const auto application = Parent();
    bool cancel = false;
    if (application)
        application->events().WorkbookBeforeClose.raise(self, cancel);
    if (cancel || !m_open)
        return;
    // Only a Boolean True saves. If that save throws, the workbook stays open.
    if (saveChanges.kind() == Variant::Kind::Boolean && saveChanges.boolValue()) {
        if (fileName.isString() && !fileName.stringValue().isEmpty())
            SaveAs(fileName.stringValue());
        else
            Save();
    }
    close();
}

void Workbook::close()
{
    if (!m_open)
        return;
    const auto self = shared_from_this();
    // Cleared before anything else, so a nested close returns at once.
    m_open = false;
    for (const auto& sheet : *m_sheets)
        sheet->detach();
    if (const auto application = Parent())
        application->workbookClosed(this);
}

void Workbook::Activate()
{
    if (!m_open)
        throw Error(err::ObjectRequired);
    if (const auto application = Parent())
        application->setActiveWorkbook(shared_from_this());
}

std::shared_ptr<Worksheet> Workbook::ActiveSheet() const
{
    auto sheet = m_activeSheet.lock();
    return sheet && sheet->isAlive() ? sheet : nullptr;
}

bool Workbook::raiseBeforePrint()
{
    const auto self = shared_from_this();
    bool cancel = false;
    m_events.BeforePrint.raise(cancel);
    return cancel;
}

std::shared_ptr<const formula::Formula> Workbook::parseFormula(
    const QString& text, Notation notation, int row, int column)
{
    // Only R1C1 texts without a sheet name are cached by text. R1C1 text does not depend on the
    // cell's position, and with no sheet name there is no name-to-id lookup whose answer could
    // change.
    const bool cacheable = notation == Notation::R1C1 && !text.contains('!');
    if (cacheable) {
        const auto it = m_r1c1Texts.constFind(text);
        if (it != m_r1c1Texts.constEnd())
            return it.value();
    }
    auto parsed = shareFormula(formula::Formula::parse(text, notation, row, column, sheetNames()));
    if (cacheable) {
        // The cache is emptied all at once: at 4096 entries, the next insert leaves it holding
        // one.
        if (m_r1c1Texts.size() >= MaxCachedTexts)
            m_r1c1Texts.clear();
        m_r1c1Texts.insert(text, parsed);
    }
    return parsed;
}

std::shared_ptr<const formula::Formula> Workbook::shareFormula(std::shared_ptr<const formula::Formula> formula)
{
    // Formulas with equal keys resolve to one shared object. This cache is also cleared whole, at
    // 16384 entries.
    const auto it = m_formulasByKey.constFind(formula->key());
    if (it != m_formulasByKey.constEnd())
        return it.value();
    if (m_formulasByKey.size() >= MaxSharedFormulas)
        m_formulasByKey.clear();
    m_formulasByKey.insert(formula->key(), formula);
    return formula;
}

formula::SheetNames Workbook::sheetNames() const
{
    formula::SheetNames names;
    // The lambdas capture this and look sheets up at call time. An unknown name gives id 0, and an
    // unknown id gives an empty name.
    names.idOf = [this](const QString& name) -> std::uint64_t {
        const auto sheet = m_sheets->find(name);
        return sheet ? sheet->id() : 0;
    };
    names.nameOf = [this](std::uint64_t id) -> QString {
        const auto sheet = m_sheets->findById(id);
        return sheet ? sheet->Name() : QString();
    };
    return names;
}

}  // namespace xl
