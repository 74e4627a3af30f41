/*
 * Builds a static table from "K" plus a type code to a type name on first use, and answers each
 * lookup from that table.
 */
#include "views/property/modLiegenConst.h"

#include <QHash>

namespace views {

namespace {

const QHash<QString, QString>& accountTypeNames()
{
    static const QHash<QString, QString> names = [] {
        const char* const mainTypes[]
            = {"Sammelkonto", "Eigentümer", "Liegenschaft", "Rechnung", "Einnahmen", "Mietobjekt", "Mieter", "Ausgaben",
                "Nebenkosten", "Transitorien", "Nebenkosten Einnahmen", "Nebenkosten Ausgaben"};
        QHash<QString, QString> table;
        for (int i = 0; i < 12; ++i) {
            const QString name = QString::fromUtf8(mainTypes[i]);
            // For example, i = 0 gives K10 and K11, and i = 11 gives K120 and K121.
            const int code = (i + 1) * 10;
            table.insert(QStringLiteral("K%1").arg(code), name);
            table.insert(QStringLiteral("K%1").arg(code + 1), name + QStringLiteral(" (Unterkonto)"));
        }
        return table;
    }();
    return names;
}

} // namespace

QString AccountTypeName(long Code)
{
    return accountTypeNames().value(QStringLiteral("K%1").arg(Code));
}

} // namespace views
