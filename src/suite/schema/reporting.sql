-- The time-and-fee database of the firm (file extension ".tdb5r"), opened by the Reporting module.
-- The billing module keeps its tables here too (BesrRun, BesrItem, BesrData, BesrSet), and property
-- management its rent records (LiegFee).
--
-- Declared types follow the database layer's storage conventions: BOOLEAN as -1/0, DATETIME as a REAL
-- day count since 1899-12-30 (times of day as its fraction), CURRENCY as a number read back exactly at
-- four decimals, LONG and SHORT as integers, TEXT as text. Tables that queries join share no column
-- name but ID (and the join keys of BesrData and BesrSet), so that every other column can be named
-- without its table: the master tables prefix their columns with the table's name.
--
-- The part after the line "-- stored queries" holds the saved queries in the Access dialect; each
-- starts with a line "-- query NAME" and is saved through the database layer.

CREATE TABLE Setup (
    ID INTEGER PRIMARY KEY,
    SchemaVersion LONG NOT NULL,
    DefaultPersonID LONG,                  -- the person new entries start with
    UpgradedUntil DATETIME,                -- the last day of the payments imported before the upgrade
    UpgradedOn DATETIME                    -- the day the upgrade marked them
);

CREATE TABLE Person (
    ID INTEGER PRIMARY KEY,
    PersonNameShort TEXT NOT NULL,         -- initials, shown on entry lines
    PersonNameFull TEXT NOT NULL,
    PersonRate CURRENCY NOT NULL DEFAULT 0, -- hourly rate
    PersonArchive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Department (
    ID INTEGER PRIMARY KEY,
    DepartmentNameFull TEXT NOT NULL,
    DepartmentRate CURRENCY NOT NULL DEFAULT 0,
    DepartmentArchive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ProjectType (
    ID INTEGER PRIMARY KEY,
    ProjectTypeNameFull TEXT NOT NULL,
    ProjectTypeRate CURRENCY NOT NULL DEFAULT 0,
    ProjectTypeArchive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Client (
    ID INTEGER PRIMARY KEY,
    KeyName TEXT NOT NULL,                 -- the name the client is sorted and found by
    ClientName TEXT,
    ClientStreet TEXT,
    ClientZipCode TEXT,
    ClientCity TEXT,
    ClientArchive BOOLEAN NOT NULL DEFAULT 0
);

-- A project (a "Geschäft") is billed to the Finance account of the same code.
CREATE TABLE Project (
    ID INTEGER PRIMARY KEY,
    AccountCode TEXT NOT NULL UNIQUE,
    AccountName TEXT NOT NULL,
    ClientID LONG NOT NULL DEFAULT 0,      -- 0: no client
    PersonID LONG,                         -- the person in charge
    DepartmentID LONG,
    ProjectTypeID LONG,
    DateBegin DATETIME,
    DateEnd DATETIME,
    DateBilled DATETIME,                   -- the last invoice
    ProjectArchive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE TypeCharges (
    ID INTEGER PRIMARY KEY,
    TypeChargesCode TEXT NOT NULL,
    TypeChargesName TEXT NOT NULL,
    TypeChargesAccount TEXT,               -- the Finance revenue account
    TypeChargesArchive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE TypeExpenses (
    ID INTEGER PRIMARY KEY,
    TypeExpensesCode TEXT NOT NULL,
    TypeExpensesName TEXT NOT NULL,
    TypeExpensesAccount TEXT,
    TypeExpensesArchive BOOLEAN NOT NULL DEFAULT 0
);

-- Standard texts of entries with their charge and expense types and amounts.
CREATE TABLE Template (
    ID INTEGER PRIMARY KEY,
    TemplateNameFull TEXT NOT NULL,
    TemplateTypeCharges LONG NOT NULL DEFAULT 0, -- type code, shown as its letter
    TemplateTypeExpenses LONG NOT NULL DEFAULT 0,
    TemplateCharges CURRENCY NOT NULL DEFAULT 0,
    TemplateExpenses CURRENCY NOT NULL DEFAULT 0,
    TemplateArchive BOOLEAN NOT NULL DEFAULT 0
);

-- Standard texts of the bookings the module hands to Finance.
CREATE TABLE TemplateFinance (
    ID INTEGER PRIMARY KEY,
    TemplateFinanceNameFull TEXT NOT NULL,
    TemplateFinanceRate CURRENCY NOT NULL DEFAULT 0,
    TemplateFinanceArchive BOOLEAN NOT NULL DEFAULT 0
);

-- Work and fee entries. RecTypeText starts with the entry's type letter ("G" fee, "A" expense);
-- the columns ending in 1 hold the proforma amounts.
CREATE TABLE Entry (
    ID INTEGER PRIMARY KEY,
    BookDate DATETIME NOT NULL,
    RecTypeText TEXT NOT NULL,
    Archive BOOLEAN NOT NULL DEFAULT 0,
    PersonID LONG,
    ProjectID LONG NOT NULL,
    Text TEXT,
    TimeFrom DATETIME,
    TimeTo DATETIME,
    TimeBreak DATETIME,
    Charges CURRENCY NOT NULL DEFAULT 0,
    Expenses CURRENCY NOT NULL DEFAULT 0,
    Adapted CURRENCY NOT NULL DEFAULT 0,
    Billed CURRENCY NOT NULL DEFAULT 0,
    VAT CURRENCY NOT NULL DEFAULT 0,
    Charges1 CURRENCY NOT NULL DEFAULT 0,
    Expenses1 CURRENCY NOT NULL DEFAULT 0,
    Adapted1 CURRENCY NOT NULL DEFAULT 0,
    Billed1 CURRENCY NOT NULL DEFAULT 0,
    VAT1 CURRENCY NOT NULL DEFAULT 0,
    IsBaseCharge BOOLEAN NOT NULL DEFAULT 0,
    TypeCharges LONG,                      -- TypeCharges.ID
    TypeExpenses LONG,                     -- TypeExpenses.ID
    ChargesType SHORT NOT NULL DEFAULT 0   -- -1 proforma, 0 effective
);
CREATE INDEX EntryProjectID ON Entry(ProjectID);
CREATE INDEX EntryBookDate ON Entry(BookDate);

-- Billing runs and their invoices; an invoice belongs to the project whose AccountCode is its
-- AccountClient.
CREATE TABLE BesrRun (
    ID INTEGER PRIMARY KEY,
    BesrRunDate DATETIME NOT NULL,
    BesrRunName TEXT NOT NULL,
    Archive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE BesrItem (
    ID INTEGER PRIMARY KEY,
    BesrRunID LONG NOT NULL REFERENCES BesrRun(ID),
    BesrSetID LONG,
    BillingNr LONG NOT NULL,
    AccountClient TEXT,
    NameClient TEXT,
    BillingDate DATETIME,
    Amount CURRENCY NOT NULL DEFAULT 0,
    PaymentLimit LONG,                     -- days; Null: the control dialog's default
    PaymentDate DATETIME,
    PaymentAmount CURRENCY,
    AmountAccount CURRENCY NOT NULL DEFAULT 0,
    AmountCharges CURRENCY NOT NULL DEFAULT 0,
    AmountExpenses CURRENCY NOT NULL DEFAULT 0,
    AmountVat CURRENCY NOT NULL DEFAULT 0
);
CREATE INDEX BesrItemBesrRunID ON BesrItem(BesrRunID);
-- The invoices of a number: the ESR booking run looks up the invoice a payment pays.
CREATE INDEX BesrItemBillingNr ON BesrItem(BillingNr, BesrSetID);

-- ESR settings sets; an imported payment belongs to the set of the same SystemID and BesrIndex.
CREATE TABLE BesrSet (
    ID INTEGER PRIMARY KEY,
    SystemID LONG NOT NULL,
    BesrTn TEXT NOT NULL,                  -- ESR participant number
    BesrIndex LONG NOT NULL,
    AccountBank TEXT,
    AccountCharges TEXT,
    AccountExpenses TEXT,
    AccountNoClient TEXT,                  -- for payments without a client account
    BesrSetName TEXT,
    BesrSetArchive BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE BesrData (
    ID INTEGER PRIMARY KEY,
    SystemID LONG NOT NULL,
    BesrIndex LONG NOT NULL,
    BillingNr LONG,
    PaymentDate DATETIME,
    BookDate DATETIME,
    Amount CURRENCY NOT NULL DEFAULT 0,
    BookingState SHORT NOT NULL DEFAULT 0, -- 0 open, 1 booked; set by booking runs only
    AccountClient TEXT,
    -- The record as the bank's file gave it, set at import and never edited: a later import of the
    -- same file is matched on these, whatever the editor corrected above.
    SentSystemID LONG,
    SentBesrIndex LONG,
    SentBillingNr LONG,
    SentPaymentDate DATETIME,
    SentBookDate DATETIME,
    SentAmount CURRENCY,
    SentAccountClient TEXT,
    -- Written by the version of schema 3 only (the record a later import marked held); read by nothing
    -- since the hold goes by Setup.UpgradedUntil, kept because stored files have it.
    HeldFor LONG,
    -- What the booking of a booked record used: the Finance accounts (codes) it debited and credited,
    -- and for a reversal the ID of the payment record it took back. Null on records booked by versions
    -- before schema 5.
    BookedDebit TEXT,
    BookedCredit TEXT,
    ReversalOf LONG
);
-- The records of an invoice's key and number: the billing editors ask those of one invoice or a run.
CREATE INDEX BesrDataInvoice ON BesrData(SystemID, BesrIndex, BillingNr);
-- The booked payments of an invoice, for its payment date. The records imported before the file was
-- brought up to the bank's own values (SentAmount Null) by the invoice they pay and by amount and
-- dates: the booking run looks up those an open record resembles; a file without such records has
-- empty indexes, which cost an import nothing. Dates first: the payments of one run are of a few days,
-- so that their lookups keep to a few pages.
CREATE INDEX BesrDataBookedPayment ON BesrData(SystemID, BesrIndex, BillingNr) WHERE BookingState <> 0 AND Amount > 0;
CREATE INDEX BesrDataUpgradedInvoice ON BesrData(SystemID, BesrIndex, BillingNr) WHERE SentAmount IS NULL;
CREATE INDEX BesrDataUpgradedPayment ON BesrData(PaymentDate, BookDate, Amount) WHERE SentAmount IS NULL;
-- The upgraded records of a credit date: made by schema 3, used by no query since; a partial index that
-- new records never enter.
CREATE INDEX BesrDataUpgradedCredit ON BesrData(BookDate) WHERE SentAmount IS NULL;

-- Rent records of property management: from F_DateStart on, the tenant whose Finance account code
-- is F_Code owes these monthly amounts (net rent and up to six ancillary cost items).
CREATE TABLE LiegFee (
    ID INTEGER PRIMARY KEY,
    F_Code TEXT NOT NULL,
    F_DateStart DATETIME NOT NULL,
    F_NetRent CURRENCY NOT NULL DEFAULT 0,
    F_Cost1 CURRENCY NOT NULL DEFAULT 0,
    F_Cost2 CURRENCY NOT NULL DEFAULT 0,
    F_Cost3 CURRENCY NOT NULL DEFAULT 0,
    F_Cost4 CURRENCY NOT NULL DEFAULT 0,
    F_Cost5 CURRENCY NOT NULL DEFAULT 0,
    F_Cost6 CURRENCY NOT NULL DEFAULT 0
);
CREATE INDEX LiegFeeCode ON LiegFee(F_Code, F_DateStart);

-- stored queries

-- query vEntry
SELECT Entry.*, Person.PersonNameShort
FROM Entry LEFT JOIN Person ON Entry.PersonID = Person.ID;
