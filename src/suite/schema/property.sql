-- Property management ("Liegenschaften"): the data of the property module, created with the
-- time-and-fee database (its tables join the Reporting schema; the rent table LiegFee is declared in
-- reporting.sql).
--
-- The tree lives in the Finance years of the property client, as Finance accounts with a type code
-- (Accounts.TypeCode) below one another (Accounts.ParentID):
--     10 collective account ("Sammelkonto")      a sum account
--     20 owner ("Eigentümer")                    a sum account below a collective account
--     30 property ("Liegenschaft")               a sum account below an owner
--     60 rental object ("Mietobjekt")            a sum account below a property
--     70 tenant ("Mieter")                       an account below a rental object
--     21 owner's current account                 an account directly below an owner
--     31 property's result account               an account directly below a property
-- Accounts of other types (income 50, bank 40, ...) may stand anywhere in the tree; the records skip
-- them. Children are taken in the order of their account codes. A record's key is its account code.
-- Closing bookings (suite::ClosingBookings): a property's income and expense accounts (50, 80, 90, 110,
-- 120 and their sub-account types) are closed to its result account, an owner's result accounts to
-- its current account, on the year's last day, tagged "LiegAbschluss=<code>/<year>".
-- The tables below hold what Finance does not: the tenant's dates and address (LiegTenant) and the
-- postal address of owners and properties (LiegAddress); all rows are keyed by the Finance code.
--
-- Rent rules (suite::RentSchedule):
--   * Rent is owed monthly in advance on the first of the month. A month of the business year is due
--     up to a date when its first day lies on or before the date and the tenant rents in it: entry date
--     on or before the month's last day, and no exit date or an exit date on or after the month's first
--     day. A month begun or ended by the tenancy is owed in full.
--   * A due month costs the rent in force on its first day (or on the entry date when that is later):
--     the LiegFee row of the tenant with the latest F_DateStart on or before that day. Before the first
--     row the month costs nothing (it still counts as due). Net rent is F_NetRent, the ancillary costs
--     the sum of F_Cost1 to F_Cost6, the gross rent both together.
--   * DueMonths(d): the number of due months up to d. GrossRent(d) and NetRent(d): the sum of the
--     due months' gross or net rents. Without a date: one month's rent in force on the business year's
--     last day (or the exit date when earlier).
--   * OwedUpTo(d) = GrossRent(d) plus a debit opening balance of the tenant account (arrears brought
--     forward). PaidUpTo(d) = the credits booked to the tenant account up to d (movements of the
--     business year with a negative amount, turned positive) plus a credit opening balance (rent paid
--     in advance). Debits to the tenant account (rent charged) do not count as payments.

CREATE TABLE LiegTenant (
    ID INTEGER PRIMARY KEY,
    T_Code TEXT NOT NULL UNIQUE,           -- the tenant's Finance account code
    T_EntryDate DATETIME,                  -- move-in; Null when not known
    T_ExitDate DATETIME,                   -- move-out; Null while renting
    T_Salutation TEXT,
    T_Name TEXT,
    T_Street TEXT,
    T_ZipCode TEXT,
    T_City TEXT,
    T_Phone TEXT
);

CREATE TABLE LiegAddress (
    ID INTEGER PRIMARY KEY,
    A_Code TEXT NOT NULL UNIQUE,           -- the owner's or property's Finance account code
    A_Name TEXT,
    A_Street TEXT,
    A_ZipCode TEXT,
    A_City TEXT
);

