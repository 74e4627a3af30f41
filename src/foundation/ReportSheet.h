#pragma once
// ReportSheetNew: the one factory of report worksheets. It inserts the sheet from the template of
// the report's key (through the suite's template store) or a blank Tahoma 8 sheet, gives it a valid
// unique name, and applies the suite's page settings: print titles where the template has none,
// header and footer texts and pictures, and the landscape rule.
//
// It starts with ScreenOff and returns with the screen frozen: the caller keeps the sheet in its
// view's Sheet and ends its work with ScreenOn. When it returns null (the user declined the blank
// replacement of a missing template) the screen is restored.

#include "value/Variant.h"

#include <QString>
#include <memory>

namespace xl {
class Worksheet;
}

namespace foundation {

// The sheet's name: the characters sheets may not hold replaced (\ and / by "-", * ? : [ ] by a
// blank), cut to 31 characters and trimmed; a name that is taken is tried as its first 26 characters
// followed by " (1)" up to " (9)", after that the sheet keeps the spreadsheet's own name.
// Template keys with a template (others, and "", give a blank sheet).
// TFSumView, TFMasterDetail, TFMasterDetailZB, TFForeignCurrencies, TFJournal, TFAccountStatement,
// TFAccountPlan, TFAccountCatalog, TFTaxes, TRData, TRCharged, TRWorked, TRProject, TRClients.
//
// PrintTitleRows ("$1:$4") and PrintTitleColumns ("$A:$C") apply when given and the sheet has none.
// KeepOrientation True keeps the sheet's orientation; otherwise PrintSettings.Landscape decides, and
// a portrait sheet turned landscape gets columns 1 to 30 widened by 1.4 with font size 10.
//
// Errors: ScreenOff's, and the template lookup's (no suite interface: Error 91) reach the caller;
// every later step ignores its failure. A template that cannot be inserted into the active workbook
// (Error 1004, also when no workbook is open) is tried once more in a new untagged workbook
// (WorkbookAdd(False)); when that fails too the user is asked whether to write into a blank
// sheet ("Nachfolgende Excel Vorlage nicht gefunden!", Yes/No/Cancel).
std::shared_ptr<xl::Worksheet> ReportSheetNew(const QString& SheetName, const QString& TemplateKey,
    const value::Variant& PrintTitleRows = value::Variant::missing(),
    const value::Variant& PrintTitleColumns = value::Variant::missing(),
    const value::Variant& KeepOrientation = value::Variant::missing());

} // namespace foundation
