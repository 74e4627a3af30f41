-- The Finance database of one business year (file extension ".tdb5f"). Every year of a client is a
-- file of its own; all of them lie in one folder and each lists all years in BusinessYears.
--
-- Declared types follow the database layer's storage conventions: BOOLEAN as -1/0, DATETIME as a REAL
-- day count since 1899-12-30, CURRENCY as a number read back exactly at four decimals, LONG and SHORT
-- as integers, TEXT as text. Column names are unique across BookEntries, Movements and Accounts
-- except ID, so that queries joining them name every column but ID without its table.
--
-- The part after the line "-- stored queries" holds the saved queries in the Access dialect; each
-- starts with a line "-- query NAME" and is saved through the database layer.

CREATE TABLE Setup (
    ID INTEGER PRIMARY KEY,
    BusinessYearID LONG NOT NULL,          -- the year this file holds (BusinessYears.ID)
    SchemaVersion LONG NOT NULL
);

CREATE TABLE Client (
    ID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL,
    Street TEXT,
    ZipCode TEXT,
    City TEXT
);

CREATE TABLE BusinessYears (
    ID INTEGER PRIMARY KEY,
    Beginn DATETIME NOT NULL,
    Ende DATETIME NOT NULL,
    dbname TEXT NOT NULL,                  -- base name of the year's file in this folder
    State SHORT NOT NULL DEFAULT 0         -- 0 open, 1 closed provisionally, 2 closed, 3 archived
);

CREATE TABLE Users (
    ID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL UNIQUE,             -- the name bookings carry in CreatedBy and ChangedBy
    FullName TEXT
);

CREATE TABLE Journals (
    ID INTEGER PRIMARY KEY,                -- bookings of no journal carry JournalID 0
    Code LONG,                             -- 9999999 and above: left out of selections by default
    Name TEXT NOT NULL
);

CREATE TABLE Periods (
    ID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL,
    DateFrom DATETIME NOT NULL,
    DateTo DATETIME NOT NULL
);

CREATE TABLE Taxes (
    ID INTEGER PRIMARY KEY,
    Code TEXT NOT NULL UNIQUE,
    Name TEXT NOT NULL,
    Rate DOUBLE NOT NULL,                  -- percent
    AccountID LONG                         -- the account the tax is booked to
);

CREATE TABLE ForeinCurrencies (
    ID INTEGER PRIMARY KEY,
    Code TEXT NOT NULL UNIQUE,
    Description TEXT,
    Unit LONG NOT NULL DEFAULT 1,          -- rates are given per this many units
    Round CURRENCY NOT NULL DEFAULT 0.01,  -- rounding unit of amounts in the currency
    AccountExchangeLostID LONG NOT NULL,
    AccountExchangeGainID LONG NOT NULL
);

CREATE TABLE ForeinCurrencyHistories (
    ID INTEGER PRIMARY KEY,
    ForeinCurrencyID LONG NOT NULL REFERENCES ForeinCurrencies(ID),
    RateCode TEXT NOT NULL,                -- "yyyy-mm": the month the rate holds for
    RateDate DATETIME NOT NULL,
    Rate DOUBLE NOT NULL                   -- Swiss francs per Unit
);

CREATE TABLE Accounts (
    ID INTEGER PRIMARY KEY,                -- the roots: 1 balance sheet, 2 income statement
    Code TEXT NOT NULL UNIQUE,
    Name TEXT NOT NULL,
    ParentID LONG,                         -- the sum account above it; Null for roots and client accounts
    MasterID LONG NOT NULL DEFAULT 0,      -- the collective account of a client account; 0 for the
                                           -- general ledger
    Class SHORT NOT NULL,                  -- 1 balance sheet, 2 income statement
    IsSum BOOLEAN NOT NULL DEFAULT 0,      -- a group of the chart that sums its sub-accounts
    IsMaster BOOLEAN NOT NULL DEFAULT 0,   -- a collective account of client accounts
    IsGeneralLedger BOOLEAN NOT NULL DEFAULT -1,
    DebitSide BOOLEAN NOT NULL DEFAULT -1,
    DeleteOnCloture BOOLEAN NOT NULL DEFAULT 0,
    TypeCode SHORT NOT NULL DEFAULT 0,     -- property-management type code, 0 for none
    DefaultTaxID LONG,
    ForeinCurrencyID LONG,
    OpeningBalance CURRENCY NOT NULL DEFAULT 0,
    FCOpeningBalance CURRENCY NOT NULL DEFAULT 0,
    SavedOpeningBalance CURRENCY,          -- the last balanced opening balances, for restoring
    SavedFCOpeningBalance CURRENCY,
    Balance CURRENCY NOT NULL DEFAULT 0,   -- kept by the engine: opening balance and movements,
    FCBalance CURRENCY NOT NULL DEFAULT 0  -- of the whole subtree for sum and collective accounts
);
CREATE INDEX AccountsParentID ON Accounts(ParentID);
CREATE INDEX AccountsMasterID ON Accounts(MasterID);

CREATE TABLE DefinitiveJournals (
    ID INTEGER PRIMARY KEY,                -- the journal's number
    DateFrom DATETIME,
    DateTo DATETIME,
    Created DATETIME NOT NULL,
    CreatedBy TEXT
);

CREATE TABLE BookEntries (
    ID INTEGER PRIMARY KEY,
    Date DATETIME NOT NULL,
    DocumentID LONG,
    JournalID LONG NOT NULL DEFAULT 0,
    Reference TEXT,
    Valuta DATETIME,
    Kind SHORT NOT NULL DEFAULT 0,         -- 0 entered, 1 automatic
    Tag TEXT,                              -- the tag the booking was made under; never rewritten
    Tags TEXT,                             -- further tags, "tag[=value]" joined by ";"
    Definitive LONG,                       -- number of the definitive journal; Null while not posted
    DefinitiveJournal LONG,
    CreatedBy TEXT,
    CreatedAt DATETIME,
    ChangedBy TEXT,
    ChangedAt DATETIME
);
CREATE INDEX BookEntriesDate ON BookEntries(Date);

CREATE TABLE Movements (
    ID INTEGER PRIMARY KEY,
    EntryID LONG NOT NULL REFERENCES BookEntries(ID),
    AccountID LONG NOT NULL,
    BalancingAccountID LONG,               -- the counter account; Null when there are several
    Amount CURRENCY NOT NULL,              -- debit positive, credit negative, in Swiss francs
    FCAmount CURRENCY NOT NULL DEFAULT 0,  -- the same in the account's foreign currency
    Text TEXT,
    TaxID LONG
);
CREATE INDEX MovementsEntryID ON Movements(EntryID);
CREATE INDEX MovementsAccountID ON Movements(AccountID);

-- Bookings collected in the clipboard and not yet booked: one debit and one credit account each.
CREATE TABLE ClipboardEntries (
    ID INTEGER PRIMARY KEY,
    EntryDate DATETIME NOT NULL,
    DebitAccountID LONG NOT NULL,
    CreditAccountID LONG NOT NULL,
    EntryAmount CURRENCY NOT NULL,
    EntryText TEXT
);

-- The standard booking texts the booking editors offer, by a short code.
CREATE TABLE BookingTexts (
    ID INTEGER PRIMARY KEY,
    Code TEXT NOT NULL UNIQUE,
    Text TEXT NOT NULL
);

-- stored queries

-- query viewBookEntries
SELECT BookEntries.*, Movements.*, Accounts.Code, Accounts.Name,
    Accounts_1.Code AS BalancingCode, Accounts_1.Name AS BalancingName
FROM ((BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID)
    INNER JOIN Accounts ON Movements.AccountID = Accounts.ID)
    LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = Accounts_1.ID;

-- query viewAccountsRecursive
SELECT Accounts.ID, Accounts_1.ID, Accounts_1.Code, Accounts_1.Name, Accounts_1.IsSum
FROM Accounts INNER JOIN Accounts AS Accounts_1 ON Accounts.ID = Accounts_1.ParentID
ORDER BY Accounts.ID, Accounts_1.Code;
