-- The payment-import database of the firm (file extension ".tdb5x"), opened by the Remitex module:
-- the accounts payments come from (Sender) and go to (Receiver), the imported payments
-- (ImportData), the payments entered for booking (PayData) and the booking runs that handed them to
-- Finance (BookedData).
--
-- Declared types follow the database layer's storage conventions: BOOLEAN as -1/0, DATETIME as a REAL
-- day count since 1899-12-30, CURRENCY as a number read back exactly at four decimals, LONG and SHORT
-- as integers, TEXT as text.

CREATE TABLE Setup (
    ID INTEGER PRIMARY KEY,
    SchemaVersion LONG NOT NULL,
    DefaultAccountCode TEXT,               -- the default receiver: where payments to unknown
    DefaultAccountName TEXT,               -- receivers are booked; none while Null
    DefaultBookingText TEXT,
    UpgradedUntil DATETIME,                -- the last day of the payments imported before the upgrade
    UpgradedOn DATETIME                    -- the day the upgrade marked them
);

CREATE TABLE Sender (
    ID INTEGER PRIMARY KEY,
    "Key" TEXT NOT NULL UNIQUE,            -- the payer's account as the bank file names it (IBAN)
    AccountCode TEXT,                      -- the Finance account
    AccountName TEXT
);

CREATE TABLE Receiver (
    ID INTEGER PRIMARY KEY,
    "Key" TEXT NOT NULL UNIQUE,
    AccountCode TEXT,
    AccountName TEXT,
    BookingText TEXT                       -- the standard booking text
);

CREATE TABLE ImportData (
    ID INTEGER PRIMARY KEY,
    Status TEXT,                           -- a letter of the status legend (RemitexStatus)
    SenderKey TEXT,
    ReceiverKey TEXT,
    BookDate DATETIME NOT NULL,
    Amount CURRENCY NOT NULL,
    SenderAccount TEXT,
    ReceiverAccount TEXT,
    ReceiverAccName TEXT,
    BookingText TEXT,
    Reference TEXT,                        -- the payment's end-to-end reference in its file
    ImportFile TEXT,                       -- the file's name
    ReceiverName TEXT,                     -- the creditor's name as the file gives it
    -- The payment as its file gave it, set at import and never edited: a later import of the same
    -- file is matched on these (and Reference), whatever the editors corrected above.
    SentSenderKey TEXT,
    SentReceiverKey TEXT,
    SentBookDate DATETIME,
    SentAmount CURRENCY,
    -- The file's message ID (GrpHdr/MsgId): what identifies the file, whatever its name.
    MessageId TEXT,
    -- Why the import held the payment (status "Z"): the text its release shows.
    HeldReason TEXT
);

-- The payments imported before the file's upgrade (no Sent* values): an import that holds a payment
-- reads them once to name the one it resembles (UpgradedPayments). The indexes by file and by message ID
-- served an earlier rule and are kept for the files that have them; new payments never enter them.
CREATE INDEX ImportDataUpgradedReference ON ImportData(Reference) WHERE SentAmount IS NULL;
CREATE INDEX ImportDataUpgradedAccounts ON ImportData(ImportFile, SenderKey, ReceiverKey) WHERE SentAmount IS NULL;
CREATE INDEX ImportDataUpgradedMessage ON ImportData(MessageId) WHERE SentAmount IS NULL;

CREATE TABLE PayData (
    ID INTEGER PRIMARY KEY,
    Booked BOOLEAN NOT NULL DEFAULT 0,
    BookDate DATETIME NOT NULL,
    SenderAccount TEXT,
    ReceiverAccount TEXT,
    Amount CURRENCY NOT NULL,
    BookingText TEXT,
    ImportDataID LONG,
    BookedDataID LONG                      -- the booking run that booked it
);

-- One booking run: its Finance bookings carry Tag.
CREATE TABLE BookedData (
    ID INTEGER PRIMARY KEY,
    BookedDate DATETIME NOT NULL,
    Tag TEXT NOT NULL
);
