/*
 * Keeps a workbook's worksheets in tab order and inserts, removes and looks them up by position,
 * name, id or pointer. Add picks an insertion position and builds blank sheets or sheets from the
 * application's template loader, giving clashing template names a numbered suffix. It inserts them
 * in order, marks the workbook changed, invalidates results, and activates the first new sheet
 * with deactivate and activate events. insert makes the workbook each sheet's parent, and
 * nextDefaultName keeps a counter that only grows across calls.
 */
#include "xl/Sheets.h"
#include "xl/Collection.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

namespace {

constexpr int MaxSheetName = 31;

}  // namespace

void checkSheetName(const QString& name, const Sheets& sheets, const Worksheet* self)
{
    static const QString forbidden = QStringLiteral("\\/*?:[]");
    // A name such as Q1:Q2 fails on the colon, and 'Plan' fails on its apostrophes even though the
    // inner text is allowed.
    bool valid = !name.isEmpty() && name.size() <= MaxSheetName && !name.startsWith('\'') && !name.endsWith('\'');
    for (QChar c : name)
        valid = valid && !forbidden.contains(c);
    if (!valid)
        throw Error(err::ApplicationDefined);
    // The sheet being renamed is skipped, so changing only the case of its own name passes, while
    // matching another sheet in any case is refused.
    for (const auto& sheet : sheets)
        if (sheet.get() != self && sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            throw Error(err::ApplicationDefined);
}

std::shared_ptr<Worksheet> Sheets::Item(const Variant& index) const
{
    return itemOf(
        m_items, index, [](const Worksheet& s) { return s.Name(); }, err::SubscriptOutOfRange);
}

std::shared_ptr<Worksheet> Sheets::Add(
    const std::shared_ptr<Worksheet>& before, const std::shared_ptr<Worksheet>& after, int count, const Variant& type)
{
    if (!m_workbook.isOpen() || count < 1)
        throw Error(err::ApplicationDefined);
    const auto workbook = m_workbook.shared_from_this();
    int position;
    // before gives its own index and after gives the index after it; with neither, the new sheets
    // go at the active sheet's index, or 0 when there is none. A before or after sheet not in this
    // collection gives -1 and the error.
    if (before)
        position = indexOf(before.get());
    else if (after)
        position = indexOf(after.get()) < 0 ? -1 : indexOf(after.get()) + 1;
    else
        position = std::max(indexOf(m_workbook.ActiveSheet().get()), 0);
    if (position < 0)
        throw Error(err::ApplicationDefined);

    std::vector<std::shared_ptr<Worksheet>> added;
    // Missing, Empty or the number xlWorksheet make blank sheets, a string loads templates, and
    // any other type is refused.
    const bool blank = type.isMissing() || type.isEmpty() || (type.isNumber() && value::CLng(type) == xlWorksheet);
    if (blank) {
        for (int i = 0; i < count; ++i)
            added.push_back(Worksheet::create(workbook, nextDefaultName()));
    } else if (type.isString()) {
        const auto application = m_workbook.Parent();
        if (!application || !application->templateLoader())
            throw Error(err::ApplicationDefined);
        for (int i = 0; i < count; ++i) {
            std::vector<std::shared_ptr<Worksheet>> loaded;
            try {
                // The loader runs once per count, so count 2 with a two-sheet template adds four
                // sheets; any exception it throws becomes the application-defined error.
                loaded = application->templateLoader()(workbook, type.stringValue());
            } catch (...) {
                throw Error(err::ApplicationDefined);
            }
            if (loaded.empty())
                throw Error(err::ApplicationDefined);
            for (auto& sheet : loaded) {
                // A taken name gets " (2)", " (3)", ... as the spreadsheet names copies.
                const QString base = sheet->Name();
                QString name = base;
                // The loop checks names already in the workbook and those added earlier in this
                // call. The base is cut so the suffix fits in 31 characters, so a 31-character
                // base with " (2)" keeps 27 characters.
                for (int n = 2; find(name)
                     || std::any_of(added.begin(), added.end(),
                         [&](const auto& s) { return s->Name().compare(name, Qt::CaseInsensitive) == 0; });
                     ++n) {
                    const QString suffix = QStringLiteral(" (%1)").arg(n);
                    name = base.left(MaxSheetName - int(suffix.size())) + suffix;
                }
                sheet->setParent(workbook);
                if (name != base)
                    sheet->setName(name);
                added.push_back(sheet);
            }
        }
    } else {
        throw Error(err::ApplicationDefined);
    }

    // Sheets go in at consecutive positions so they keep their order, all ahead of the sheet that
    // was at position.
    for (std::size_t i = 0; i < added.size(); ++i)
        insert(position + int(i), added[i]);
    m_workbook.markChanged();
    m_workbook.invalidateResults();

    const auto first = added.front();
    const auto previous = m_workbook.ActiveSheet();
    // The new sheet becomes active before the previous sheet's deactivate event. Its activate
    // event fires only if it is still alive and still active after that event's handlers have run.
    m_workbook.setActiveSheet(first);
    if (const auto application = m_workbook.Parent())
        application->setActiveChart(nullptr);
    if (previous)
        previous->raiseDeactivate();
    if (first->isAlive() && m_workbook.ActiveSheet() == first)
        first->raiseActivate();
    return first;
}

void Sheets::insert(int position, std::shared_ptr<Worksheet> sheet)
{
    sheet->setParent(m_workbook.shared_from_this());
    // Out-of-range positions are clamped, so -3 inserts first and a position past the end appends.
    m_items.insert(m_items.begin() + std::clamp(position, 0, Count()), std::move(sheet));
}

void Sheets::remove(const Worksheet* sheet)
{
    // Every entry holding this pointer is removed; an absent sheet changes nothing.
    std::erase_if(m_items, [&](const auto& s) { return s.get() == sheet; });
}

int Sheets::indexOf(const Worksheet* sheet) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == sheet)
            return int(i);
    return -1;
}

std::shared_ptr<Worksheet> Sheets::findById(std::uint64_t id) const
{
    for (const auto& sheet : m_items)
        if (sheet->id() == id)
            return sheet;
    return nullptr;
}

std::shared_ptr<Worksheet> Sheets::find(const QString& name) const
{
    return findByName(m_items, name, [](const Worksheet& s) { return s.Name(); });
}

QString Sheets::nextDefaultName()
{
    QString name;
    do
        name = QStringLiteral("Tabelle%1").arg(++m_defaultNames);
    while (find(name));
    return name;
}

}  // namespace xl
