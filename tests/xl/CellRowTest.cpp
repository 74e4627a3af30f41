/*
 * Compares CellRow with a std::vector doing the same work. A long seeded run of inserts, erases,
 * copies and moves must leave the same column order after every step. assign must size the storage
 * to exactly the cells it is given. Each test cell carries column × 1.5 as its number, so a cell
 * moved without its data is caught.
 */
#include "xl/CellRow.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using xl::Cell;
using xl::CellRow;

namespace {

Cell cellAt(int column)
{
    Cell cell;
    cell.column = std::uint16_t(column);
    cell.data.number = column * 1.5;
    return cell;
}

std::vector<int> columns(const CellRow& row)
{
    std::vector<int> result;
    for (const Cell& cell : row)
        result.push_back(cell.column);
    return result;
}

} // namespace

// Inserts, erases, copies and moves agree with a std::vector doing the same, through the growth of
// the array.
TEST(CellRow, FollowsAVectorThroughInsertsAndErases)
{
    std::mt19937 random(7);
    CellRow row;
    std::vector<int> expected;
    for (int step = 0; step < 20000; ++step) {
        // Six steps in ten insert, three erase, and one copies the row away and moves it back. An
        // empty row always inserts, because the erase branch takes positions modulo the size.
        const int choice = int(random() % 10);
        if (choice < 6 || expected.empty()) {
            const auto at = random() % (expected.size() + 1);
            const int count = 1 + int(random() % 3);
            std::vector<Cell> cells;
            for (int k = 0; k < count; ++k)
                cells.push_back(cellAt(step % 16384 + k));
            row.insert(row.begin() + at, cells.begin(), cells.end());
            for (int k = 0; k < count; ++k)
                expected.insert(expected.begin() + long(at) + k, step % 16384 + k);
        } else if (choice < 9) {
            const auto first = random() % expected.size();
            // last lies between first and the size, so empty erases are exercised as well.
            const auto last = first + random() % (expected.size() - first + 1);
            const auto next = row.erase(row.begin() + first, row.begin() + last);
            EXPECT_EQ(next - row.begin(), long(first));
            expected.erase(expected.begin() + long(first), expected.begin() + long(last));
        } else {
            CellRow copy(row);
            // Emptying the row between the copy and the move checks that the copy holds cells of
            // its own.
            row = CellRow();
            EXPECT_TRUE(row.empty());
            row = std::move(copy);
        }
        ASSERT_EQ(columns(row), expected) << "step " << step;
        ASSERT_LE(row.size(), row.capacity());
    }
    for (const Cell& cell : row)
        EXPECT_EQ(cell.data.number, cell.column * 1.5);
}

// A row filled in one step takes its size, up to every column of the sheet.
TEST(CellRow, AssignTakesExactlyTheCells)
{
    std::vector<Cell> cells;
    for (int column = 1; column <= 16384; ++column)
        cells.push_back(cellAt(column));
    CellRow row;
    row.assign(cells.data(), cells.data() + 9);
    EXPECT_EQ(row.capacity(), 9u);
    row.insert(row.end(), cellAt(10));
    // One cell past a capacity of 9 gives 13, so growth adds four here rather than doubling.
    EXPECT_EQ(row.capacity(), 13u) << "a row grows by at least four cells";
    row.assign(cells.data(), cells.data() + cells.size());
    EXPECT_EQ(row.size(), 16384u);
    EXPECT_EQ(row.back().column, 16384);
    row.assign(cells.data(), cells.data());
    EXPECT_TRUE(row.empty());
    EXPECT_EQ(row.begin(), row.end());
}
