#pragma once
// The accounts a tree report shows: an account and every account below it, read from the database
// the report sums (the open year's or the previous year's, whose IDs may differ).

#include <QString>

namespace jet {
class Database;
}

namespace views {

// The IDs of the account with that code and of every account below it (tree children and client
// accounts) in the database, as a list for IN; empty when the code is not there.
QString AccountSubtreeIds(jet::Database& db, const QString& code);

} // namespace views
