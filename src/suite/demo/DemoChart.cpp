/*
 * Builds the demo chart of accounts in one constructor. Each account gets the next ID in insertion
 * order, so an account's ID is its list index plus one. A child can only be added after its parent
 * or collective account, because the lookup throws otherwise. Group and ledger accounts take their
 * parent and account class from a parent code; client accounts take their class and side from a
 * collective account. After the structure is built, one pass assigns currency and tax IDs by code,
 * then the opening balances are set and the retained earnings absorb their difference.
 */
#include "suite/demo/DemoChart.h"

#include "value/Error.h"

namespace suite {

namespace {

// Bit flags combined with | in the add calls. Ledger is zero, so a plain ledger account sets none
// of them, while a value such as Sum | Credit makes a group on the credit side.
enum Kind { Ledger = 0, Sum = 1, Master = 2, Credit = 4, Deleted = 8 };

} // namespace

DemoChart::DemoChart()
{
    // The roots carry the IDs 1 and 2; every other account follows in this order.
    add(QStringLiteral("B"), QStringLiteral("Bilanz"), QString(), Sum);
    add(QStringLiteral("E"), QStringLiteral("Erfolgsrechnung"), QString(), Sum);
    // Only the second root gets class 2. This must happen before any account is added under E,
    // because add copies the parent's class at that moment; accounts under B keep the first root's
    // class. The generator treats class 2 as the income statement when it carries results forward.
    m_accounts[1].accountClass = 2;

    add(QStringLiteral("1"), QStringLiteral("Aktiven"), QStringLiteral("B"), Sum);
    add(QStringLiteral("10"), QStringLiteral("Umlaufvermögen"), QStringLiteral("1"), Sum);
    add(QStringLiteral("100"), QStringLiteral("Flüssige Mittel"), QStringLiteral("10"), Sum);
    add(QStringLiteral("1000"), QStringLiteral("Kasse"), QStringLiteral("100"), Ledger);
    add(QStringLiteral("1010"), QStringLiteral("Postkonto"), QStringLiteral("100"), Ledger);
    add(QStringLiteral("1020"), QStringLiteral("Bank UBS"), QStringLiteral("100"), Ledger);
    add(QStringLiteral("1021"), QStringLiteral("Bank UBS EUR"), QStringLiteral("100"), Ledger);
    add(QStringLiteral("1022"), QStringLiteral("Bank UBS USD"), QStringLiteral("100"), Ledger);
    // Flagged Deleted only, so this is a ledger account marked deleteOnCloture, not a group.
    add(QStringLiteral("1099"), QStringLiteral("Geldtransfer"), QStringLiteral("100"), Deleted);
    add(QStringLiteral("110"), QStringLiteral("Forderungen"), QStringLiteral("10"), Sum);
    add(QStringLiteral("1100"), QStringLiteral("Debitoren"), QStringLiteral("110"), Master);
    add(QStringLiteral("1170"), QStringLiteral("Vorsteuer MWST"), QStringLiteral("110"), Ledger);
    add(QStringLiteral("1176"), QStringLiteral("Verrechnungssteuer"), QStringLiteral("110"), Ledger);
    add(QStringLiteral("130"), QStringLiteral("Aktive Rechnungsabgrenzung"), QStringLiteral("10"), Sum);
    add(QStringLiteral("1300"), QStringLiteral("Aktive Rechnungsabgrenzung"), QStringLiteral("130"), Ledger);
    add(QStringLiteral("14"), QStringLiteral("Anlagevermögen"), QStringLiteral("1"), Sum);
    add(QStringLiteral("1500"), QStringLiteral("Mobiliar und Einrichtungen"), QStringLiteral("14"), Ledger);
    add(QStringLiteral("1520"), QStringLiteral("Informatik"), QStringLiteral("14"), Ledger);

    // The side is set per call and not inherited from the parent, so every credit account under 2
    // must pass Credit itself; without it add makes the account debit-side.
    add(QStringLiteral("2"), QStringLiteral("Passiven"), QStringLiteral("B"), Sum | Credit);
    add(QStringLiteral("20"), QStringLiteral("Fremdkapital"), QStringLiteral("2"), Sum | Credit);
    add(QStringLiteral("2000"), QStringLiteral("Kreditoren"), QStringLiteral("20"), Credit);
    add(QStringLiteral("2030"), QStringLiteral("Klientengelder"), QStringLiteral("20"), Master | Credit);
    add(QStringLiteral("2200"), QStringLiteral("Geschuldete MWST"), QStringLiteral("20"), Credit);
    add(QStringLiteral("2270"), QStringLiteral("Sozialversicherungen"), QStringLiteral("20"), Credit);
    add(QStringLiteral("2300"), QStringLiteral("Passive Rechnungsabgrenzung"), QStringLiteral("20"), Credit);
    add(QStringLiteral("28"), QStringLiteral("Eigenkapital"), QStringLiteral("2"), Sum | Credit);
    add(QStringLiteral("2800"), QStringLiteral("Aktienkapital"), QStringLiteral("28"), Credit);
    add(QStringLiteral("2900"), QStringLiteral("Gewinnvortrag"), QStringLiteral("28"), Credit);

    add(QStringLiteral("3"), QStringLiteral("Betriebsertrag"), QStringLiteral("E"), Sum | Credit);
    add(QStringLiteral("3200"), QStringLiteral("Handelserlöse"), QStringLiteral("3"), Credit);
    add(QStringLiteral("3400"), QStringLiteral("Dienstleistungserlöse"), QStringLiteral("3"), Credit);
    add(QStringLiteral("3800"), QStringLiteral("Erlösminderungen"), QStringLiteral("3"), Credit);
    add(QStringLiteral("4"), QStringLiteral("Warenaufwand"), QStringLiteral("E"), Sum);
    add(QStringLiteral("4200"), QStringLiteral("Einkauf Handelswaren"), QStringLiteral("4"), Ledger);
    add(QStringLiteral("5"), QStringLiteral("Personalaufwand"), QStringLiteral("E"), Sum);
    add(QStringLiteral("5000"), QStringLiteral("Löhne"), QStringLiteral("5"), Ledger);
    add(QStringLiteral("5700"), QStringLiteral("Sozialversicherungsaufwand"), QStringLiteral("5"), Ledger);
    add(QStringLiteral("6"), QStringLiteral("Übriger Betriebsaufwand"), QStringLiteral("E"), Sum);
    add(QStringLiteral("6000"), QStringLiteral("Mietaufwand"), QStringLiteral("6"), Ledger);
    add(QStringLiteral("6500"), QStringLiteral("Büromaterial"), QStringLiteral("6"), Ledger);
    add(QStringLiteral("6510"), QStringLiteral("Telefon und Internet"), QStringLiteral("6"), Ledger);
    add(QStringLiteral("6570"), QStringLiteral("Informatikaufwand"), QStringLiteral("6"), Ledger);
    add(QStringLiteral("6599"), QStringLiteral("Umzug Büro"), QStringLiteral("6"), Deleted);
    add(QStringLiteral("6800"), QStringLiteral("Abschreibungen"), QStringLiteral("6"), Ledger);
    add(QStringLiteral("69"), QStringLiteral("Finanzerfolg"), QStringLiteral("6"), Sum);
    add(QStringLiteral("6900"), QStringLiteral("Bankspesen und Zinsen"), QStringLiteral("69"), Ledger);
    add(QStringLiteral("6942"), QStringLiteral("Kursverluste"), QStringLiteral("69"), Ledger);
    add(QStringLiteral("6952"), QStringLiteral("Kursgewinne"), QStringLiteral("69"), Credit);

    addClient(QStringLiteral("11001"), QStringLiteral("Bäckerei Brunner AG"), QStringLiteral("1100"));
    addClient(QStringLiteral("11002"), QStringLiteral("Garage Meier & Söhne"), QStringLiteral("1100"));
    addClient(QStringLiteral("11003"), QStringLiteral("Schreinerei Zürcher GmbH"), QStringLiteral("1100"));
    addClient(QStringLiteral("11004"), QStringLiteral("Hotel Seeblick"), QStringLiteral("1100"));
    addClient(QStringLiteral("11005"), QStringLiteral("Praxis Dr. Odermatt"), QStringLiteral("1100"));
    addClient(QStringLiteral("11006"), QStringLiteral("Verein Ski-Club Säntis"), QStringLiteral("1100"));
    addClient(QStringLiteral("11007"), QStringLiteral("Blumen Frei"), QStringLiteral("1100"));
    // The true argument marks this client deleteOnCloture: clientsOf leaves it out unless deleted
    // clients are asked for, and deletedClientOf returns it for 1100.
    addClient(QStringLiteral("11008"), QStringLiteral("Keller Transporte (aufgelöst)"), QStringLiteral("1100"), true);
    // Clients of 2030 take its credit side. Their codes with leading zeros are compared as
    // strings, so 0010 never matches the group code 10.
    addClient(QStringLiteral("0010"), QStringLiteral("Nachlass Huber"), QStringLiteral("2030"));
    addClient(QStringLiteral("0011"), QStringLiteral("Stiftung Bergsicht"), QStringLiteral("2030"));
    addClient(QStringLiteral("0012"), QStringLiteral("Erbengemeinschaft Gerber"), QStringLiteral("2030"));
    addClient(QStringLiteral("0013"), QStringLiteral("Familie D'Alessandro"), QStringLiteral("2030"));
    addClient(QStringLiteral("0014"), QStringLiteral("Mandat Wyss"), QStringLiteral("2030"));

    // A group with its account that exist only in the first demo year (deleted at its closing), and
    // the bank account that holds the client money.
    add(QStringLiteral("17"), QStringLiteral("Darlehen"), QStringLiteral("1"), Sum | Deleted);
    // These accounts are added after the clients, so IDs do not follow the order of the codes.
    add(QStringLiteral("1700"), QStringLiteral("Darlehen Mitarbeitende"), QStringLiteral("17"), Deleted);
    add(QStringLiteral("1040"), QStringLiteral("Bank Klientengelder"), QStringLiteral("100"), Ledger);
    // A branch nine levels deep (root included), deeper than an outline can show.
    add(QStringLiteral("16"), QStringLiteral("Finanzanlagen"), QStringLiteral("1"), Sum);
    add(QStringLiteral("160"), QStringLiteral("Beteiligungen"), QStringLiteral("16"), Sum);
    add(QStringLiteral("1600"), QStringLiteral("Beteiligungen Schweiz"), QStringLiteral("160"), Sum);
    add(QStringLiteral("1601"), QStringLiteral("Beteiligungen Ostschweiz"), QStringLiteral("1600"), Sum);
    add(QStringLiteral("1602"), QStringLiteral("Beteiligungen Thurgau"), QStringLiteral("1601"), Sum);
    add(QStringLiteral("1603"), QStringLiteral("Beteiligungen Frauenfeld"), QStringLiteral("1602"), Sum);
    add(QStringLiteral("1604"), QStringLiteral("Beteiligung Brückenbau AG"), QStringLiteral("1603"), Ledger);
    // A client whose account is opened in the second demo year.
    addClient(QStringLiteral("0015"), QStringLiteral("Mandat Rüegg"), QStringLiteral("2030"));
    // Must follow addClient, because id looks the code up and throws if it is absent.
    m_openedLater.insert(id(QStringLiteral("0015")));

    // The first matching branch wins and the tests use codes only. For example, 4200 and the group
    // 4 both start with '4' and get tax ID 2, as do 6500, 6510, 6570 and 6599 through the prefix
    // 65.
    for (AccountRecord& a : m_accounts) {
        if (a.code == QLatin1String("1021"))
            a.foreignCurrencyId = 1;
        else if (a.code == QLatin1String("1022"))
            a.foreignCurrencyId = 2;
        else if (a.code == QLatin1String("3200") || a.code == QLatin1String("3400"))
            a.defaultTaxId = 1;
        else if (a.code.startsWith(QLatin1Char('4')) || a.code.startsWith(QLatin1String("65")))
            a.defaultTaxId = 2;
        else if (a.code == QLatin1String("1500") || a.code == QLatin1String("1520"))
            a.defaultTaxId = 3;
    }

    // Amounts are parsed as invariant strings with a dot as the decimal sign; debit balances are
    // positive and credit balances negative. The third argument, given only for the two
    // foreign-currency banks, sets the opening in foreign currency.
    setOpening(QStringLiteral("1000"), "1250.40");
    setOpening(QStringLiteral("1010"), "8420.15");
    setOpening(QStringLiteral("1020"), "84310.60");
    setOpening(QStringLiteral("1021"), "12000.00", "12500.00");
    setOpening(QStringLiteral("1022"), "4450.00", "5000.00");
    setOpening(QStringLiteral("11001"), "5400.00");
    setOpening(QStringLiteral("11002"), "2380.50");
    setOpening(QStringLiteral("11004"), "7820.00");
    setOpening(QStringLiteral("11005"), "3150.00");
    setOpening(QStringLiteral("11008"), "1640.00");
    setOpening(QStringLiteral("1300"), "1800.00");
    setOpening(QStringLiteral("1500"), "15000.00");
    setOpening(QStringLiteral("1520"), "9500.00");
    setOpening(QStringLiteral("1040"), "30000.00");
    setOpening(QStringLiteral("1604"), "25000.00");
    setOpening(QStringLiteral("2000"), "-12300.75");
    setOpening(QStringLiteral("0010"), "-12000.00");
    setOpening(QStringLiteral("0011"), "-8000.00");
    setOpening(QStringLiteral("0012"), "-6500.00");
    setOpening(QStringLiteral("0013"), "-3500.00");
    setOpening(QStringLiteral("2200"), "-4210.30");
    setOpening(QStringLiteral("2270"), "-3150.00");
    setOpening(QStringLiteral("2300"), "-2600.00");
    setOpening(QStringLiteral("2800"), "-100000.00");
    // The retained earnings balance the opening balance sheet.
    value::Currency total;
    // Sums the domestic openings only; the foreign amounts play no part. With the values above,
    // the debit openings add up to 212121.65 and the credit openings to -152261.05, a total of
    // 59860.60.
    for (const AccountRecord& a : m_accounts)
        total += a.opening;
    // Runs after every setOpening so the total covers them all. The negated total, -59860.60 here,
    // puts the retained earnings on the credit side and offsets the other openings.
    find(QStringLiteral("2900")).opening = -total;
}

const AccountRecord& DemoChart::account(const QString& code) const
{
    // Reuses the non-const search, which only reads the list; an unknown code throws the same
    // error.
    return const_cast<DemoChart*>(this)->find(code);
}

AccountRecord& DemoChart::find(const QString& code)
{
    // Linear search by exact string match on the code, returning the first account that matches.
    for (AccountRecord& a : m_accounts)
        if (a.code == code)
            return a;
    // An unknown code is raised as InvalidProcedureCall, with the code in the message.
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Demokonto %1 fehlt.").arg(code));
}

QList<int> DemoChart::clientsOf(const QString& masterCode, bool withDeleted, bool firstYear) const
{
    // Throws if the collective code is unknown.
    const int master = id(masterCode);
    QList<int> ids;
    // Keeps chart order. For example, clientsOf("1100", false) yields the seven clients 11001 to
    // 11007, and clientsOf("2030", true, true) yields 0010 to 0014 without 0015.
    for (const AccountRecord& a : m_accounts)
        if (a.masterId == master && (withDeleted || !a.deleteOnCloture) && !(firstYear && opensLater(a.id)))
            ids.append(a.id);
    return ids;
}

int DemoChart::deletedClientOf(const QString& masterCode) const
{
    const int master = id(masterCode);
    // Returns the first flagged client. 0 means none and cannot clash with an ID, since IDs start
    // at 1; for 2030 the result is 0.
    for (const AccountRecord& a : m_accounts)
        if (a.masterId == master && a.deleteOnCloture)
            return a.id;
    return 0;
}

void DemoChart::add(const QString& code, const QString& name, const QString& parentCode, int kind)
{
    AccountRecord a;
    // The ID is taken before the append, so the first account gets 1 and IDs stay equal to index
    // plus one.
    a.id = int(m_accounts.size()) + 1;
    a.code = code;
    a.name = name;
    // Only the two roots pass an empty parent; they get no parent ID and keep the record's default
    // class.
    if (!parentCode.isEmpty()) {
        // Throws if the parent has not been added yet, which fixes the order of the add calls.
        const AccountRecord& parent = account(parentCode);
        a.parentId = parent.id;
        a.accountClass = parent.accountClass;
    }
    // Each flag is tested by mask, so a combined kind sets several fields at once.
    a.isSum = kind & Sum;
    a.isMaster = kind & Master;
    a.debitSide = !(kind & Credit);
    a.deleteOnCloture = kind & Deleted;
    m_accounts.append(a);
}

void DemoChart::addClient(const QString& code, const QString& name, const QString& masterCode, bool deleted)
{
    const AccountRecord& master = account(masterCode);
    AccountRecord a;
    a.id = int(m_accounts.size()) + 1;
    a.code = code;
    a.name = name;
    a.masterId = master.id;
    a.accountClass = master.accountClass;
    // Client accounts are not general-ledger accounts and get no parent ID; they hang under the
    // collective account through masterId only.
    a.isGeneralLedger = false;
    // The side comes from the collective account, so the clients of 2030 are credit accounts.
    a.debitSide = master.debitSide;
    a.deleteOnCloture = deleted;
    m_accounts.append(a);
}

void DemoChart::setOpening(const QString& code, const char* amount, const char* amountFC)
{
    // Throws for an unknown code; openingFC stays untouched when no foreign amount is given.
    AccountRecord& a = find(code);
    a.opening = value::Currency::fromInvariantString(QString::fromLatin1(amount));
    if (amountFC)
        a.openingFC = value::Currency::fromInvariantString(QString::fromLatin1(amountFC));
}

} // namespace suite
