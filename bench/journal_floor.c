/* The floor of the journal benchmark: the query of the entry journal run with SQLite and its cells
 * written with libxlsxwriter in constant-memory mode, with nothing of the project's code.
 *
 *   journal_floor DATABASE OUT.xlsx
 *
 * Prints the number of movements, of cells with a value and of all cells written (the shaded empty
 * cells too). Rows and columns as the journal sheet has
 * them: booking and movement ID, date and document on a booking's first row, account, counter
 * account, text, debit or credit; every other booking shaded from column A to K. */

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <stdio.h>
#include <stdlib.h>

/* Movements with their booking and account; the counter account is a LEFT JOIN, so movements
   without one still appear. A missing text falls back to 'Diverse' when there is no counter
   account, else to the counter account's name. Ordering by booking, then movement, keeps a
   booking's movements together, which the first-row test and the shading rely on. */
static const char* const Query
    = "SELECT BookEntries.ID, Movements.ID, BookEntries.Date, BookEntries.DocumentID, Accounts.Code, "
      "Accounts_1.Code, COALESCE(Movements.Text, CASE WHEN Movements.BalancingAccountID IS NULL "
      "THEN 'Diverse' ELSE Accounts_1.Name END), Movements.Amount "
      "FROM ((BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID) "
      "INNER JOIN Accounts ON Movements.AccountID = Accounts.ID) "
      "LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = Accounts_1.ID "
      "ORDER BY Movements.EntryID, Movements.ID";

/* Sheet columns A to K as 0 to 10; Account, CounterAccount and Text are 6 to 8, which Account +
   column - 4 reaches from query columns 4 to 6. */
enum { ColumnA, ColumnB, BookingId, MovementId, Date, Document, Account, CounterAccount, Text, Debit, Credit };

/* Formatted empty cells written, kept apart from the count of cells with values. */
static long long blanks = 0;

/* Any libxlsxwriter error ends the process with status 1 after printing its text. */
static void check(lxw_error error)
{
    if (error != LXW_NO_ERROR) {
        fprintf(stderr, "libxlsxwriter: %s\n", lxw_strerror(error));
        exit(1);
    }
}

/* A formatted empty cell, counted apart from the cells with values. */
static void blank(void (*checked)(lxw_error), lxw_error error)
{
    checked(error);
    ++blanks;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: journal_floor DATABASE OUT.xlsx\n");
        return 2;
    }
    sqlite3* db = NULL;
    sqlite3_stmt* rows = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK
        || sqlite3_prepare_v2(db, Query, -1, &rows, NULL) != SQLITE_OK) {
        fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        return 1;
    }

    /* Constant-memory mode writes each row out once the next begins, so rows must go strictly in
       order; ZIP64 lets the file grow past the 4 GB limit of plain ZIP. */
    lxw_workbook_options options = {.constant_memory = LXW_TRUE, .use_zip64 = LXW_TRUE};
    lxw_workbook* book = workbook_new_opt(argv[2], &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Erfassungsjournal");
    lxw_format* plain[2];
    lxw_format* date[2];
    lxw_format* amount[2];
    /* Index 0 holds the plain formats and index 1 the same with a solid fill, so date[shade] and
       amount[shade] follow the booking's shading. */
    for (int shaded = 0; shaded < 2; ++shaded) {
        plain[shaded] = workbook_add_format(book);
        date[shaded] = workbook_add_format(book);
        amount[shaded] = workbook_add_format(book);
        format_set_num_format(date[shaded], "dd/mm/yy");
        format_set_align(date[shaded], LXW_ALIGN_LEFT);
        format_set_num_format(amount[shaded], "#,##0.00");
        if (shaded) {
            lxw_format* all[3] = {plain[1], date[1], amount[1]};
            for (int i = 0; i < 3; ++i) {
                format_set_pattern(all[i], LXW_PATTERN_SOLID);
                format_set_bg_color(all[i], 0xCCFFCC);
            }
        }
    }
    /* The two heading cells, which is why the cell count starts at 2. */
    check(worksheet_write_string(sheet, 0, 4, "Alpenblick", NULL));
    check(worksheet_write_string(sheet, 1, 4, "Erfassungsjournal", NULL));

    long long movements = 0, cells = 2;
    long long previous = 0;
    /* shade starts at 1 so the first booking flips it to 0: bookings alternate unshaded, shaded,
       unshaded. */
    int shade = 1;
    lxw_row_t row = 3;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const long long booking = sqlite3_column_int64(rows, 0);
        const int first = booking != previous;
        if (first) {
            shade = !shade;
            previous = booking;
        }
        /* Unshaded rows are written with a NULL format, the default; only shaded rows write blanks
           to fill their gaps with colour. */
        lxw_format* look = shade ? plain[1] : NULL;
        if (shade) {
            blank(check, worksheet_write_blank(sheet, row, ColumnA, look));
            blank(check, worksheet_write_blank(sheet, row, ColumnB, look));
        }
        check(worksheet_write_number(sheet, row, BookingId, (double)booking, look));
        check(worksheet_write_number(sheet, row, MovementId, sqlite3_column_double(rows, 1), look));
        cells += 2;
        /* Date and document only on a booking's first row; the date is written as the stored
           number with the date format. */
        if (first) {
            check(worksheet_write_number(sheet, row, Date, sqlite3_column_double(rows, 2), date[shade]));
            if (sqlite3_column_type(rows, 3) != SQLITE_NULL) {
                check(worksheet_write_string(sheet, row, Document, (const char*)sqlite3_column_text(rows, 3), look));
                ++cells;
            } else if (shade) {
                blank(check, worksheet_write_blank(sheet, row, Document, look));
            }
            /* Counts the date cell. */
            ++cells;
        } else if (shade) {
            blank(check, worksheet_write_blank(sheet, row, Date, look));
            blank(check, worksheet_write_blank(sheet, row, Document, look));
        }
        for (int column = 4; column <= 6; ++column) {
            /* A NULL account, counter account or text leaves the cell empty, or writes a shaded
               blank. */
            if (sqlite3_column_type(rows, column) == SQLITE_NULL) {
                if (shade)
                    blank(check, worksheet_write_blank(sheet, row, (lxw_col_t)(Account + column - 4), look));
                continue;
            }
            check(worksheet_write_string(
                sheet, row, (lxw_col_t)(Account + column - 4), (const char*)sqlite3_column_text(rows, column), look));
            ++cells;
        }
        const double value = sqlite3_column_double(rows, 7);
        /* The sign picks the column: 250 goes to Debit as 250, -250 to Credit as 250; zero counts
           as debit. */
        check(worksheet_write_number(sheet, row, value >= 0 ? Debit : Credit, value >= 0 ? value : -value, amount[shade]));
        if (shade)
            blank(check, worksheet_write_blank(sheet, row, value >= 0 ? Credit : Debit, look));
        ++cells;
        ++movements;
        ++row;
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    /* Closing writes the workbook file; its error is checked like the cell writes. */
    check(workbook_close(book));
    /* Movements, cells with a value, and all cells written including blanks. */
    printf("%lld %lld %lld\n", movements, cells, cells + blanks);
    return 0;
}
