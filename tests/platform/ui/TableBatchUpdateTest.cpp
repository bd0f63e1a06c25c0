/*
 * Checks the arithmetic of a table's batch update without any table: where an old row lands,
 * whether the new row counts agree with the announced changes, and which rows have to come in as
 * new. The first two tests run through lists of cases, and each case's description is printed when
 * it fails.
 */
#include "platform/ui/TableBatchUpdate.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ui::IndexPath;
using ui::TableBatchUpdate;

// Section first, then row, the other way round from forRow: at(1, 3) is row 3 of section 1.
IndexPath at(int section, int row) { return IndexPath::forRow(row, section); }

// Where every old row of a model lands, for batches mixing rows and sections.
TEST(TableBatchUpdate, MapsOldRowsToTheirNewPlaces)
{
    struct Case {
        const char* what;
        TableBatchUpdate batch;
        IndexPath old;
        // Empty when the row is gone, by itself or with its section.
        std::optional<IndexPath> now;
    } cases[] = {
        {"nothing changes", {}, at(1, 3), at(1, 3)},
        {"a row deleted above", {.deletedRows = {at(0, 1)}}, at(0, 4), at(0, 3)},
        {"a row deleted below", {.deletedRows = {at(0, 5)}}, at(0, 4), at(0, 4)},
        {"the row itself deleted", {.deletedRows = {at(0, 4)}}, at(0, 4), std::nullopt},
        {"a row deleted in another section", {.deletedRows = {at(1, 0)}}, at(0, 4), at(0, 4)},
        {"a row inserted at its place", {.insertedRows = {at(0, 4)}}, at(0, 4), at(0, 5)},
        {"a row inserted after it", {.insertedRows = {at(0, 5)}}, at(0, 4), at(0, 4)},
        // Deletions count in the old numbering, insertions in the new.
        {"delete above, insert at the new place",
         {.insertedRows = {at(0, 1)}, .deletedRows = {at(0, 0), at(0, 1)}}, at(0, 3), at(0, 2)},
        {"insertions in ascending order push one another",
         {.insertedRows = {at(0, 0), at(0, 1), at(0, 2)}}, at(0, 0), at(0, 3)},
        {"its section deleted", {.deletedSections = {1}}, at(1, 0), std::nullopt},
        {"a section deleted above", {.deletedSections = {0}}, at(2, 1), at(1, 1)},
        {"a section inserted above", {.insertedSections = {0}}, at(1, 1), at(2, 1)},
        {"a section inserted at the new place of its own",
         {.insertedSections = {1}, .deletedSections = {0}}, at(1, 2), at(0, 2)},
        {"rows follow their section's move",
         {.insertedRows = {at(2, 0)}, .deletedRows = {at(1, 0)}, .insertedSections = {0}}, at(1, 2), at(2, 2)},
    };
    // Take the last case, old row 2 of section 1. The deletion above makes it row 1, the new
    // section 0 makes its section 2, and the insertion at the top of section 2 makes it row 2
    // again: (2, 2). The same section is 1 in the deletion and 2 in the insertion.
    for (const Case& c : cases)
        EXPECT_EQ(c.batch.mapIndexPath(c.old), c.now) << c.what;
}

TEST(TableBatchUpdate, ChecksTheNewCountsAgainstTheChanges)
{
    struct Case {
        const char* what;
        TableBatchUpdate batch;
        // One count per section. A surviving section must have its old count less the deleted rows
        // plus the inserted ones, as 3 - 1 + 1 = 3 in the first case. A new section may bring any
        // count, like the 7 in the second.
        std::vector<int> oldCounts, newCounts;
        std::string error; // empty: accepted
    } cases[] = {
        {"rows in and out", {.insertedRows = {at(0, 0), at(1, 2)}, .deletedRows = {at(1, 0)}}, {2, 3}, {3, 3}, ""},
        {"a section in and one out", {.insertedSections = {0}, .deletedSections = {1}}, {2, 5}, {7, 2}, ""},
        {"a section count that disagrees", {.insertedSections = {2}}, {1, 1}, {1, 1},
         "invalid number of sections. The table had 2, now has 2, expected 3"},
        {"a row count that disagrees", {.insertedRows = {at(1, 0)}}, {2, 3}, {2, 3},
         "invalid number of rows in section 1. It had 3, now has 3, expected 4 (1 inserted, 0 deleted)"},
        {"deleting a row that was not there", {.deletedRows = {at(0, 2)}}, {2}, {1},
         "deleting row [0, 2] that does not exist"},
        {"deleting in a section that was not there", {.deletedRows = {at(3, 0)}}, {2}, {1},
         "deleting row [3, 0] that does not exist"},
        {"inserting beyond the new rows", {.insertedRows = {at(0, 5)}}, {2}, {3},
         "inserting row [0, 5] beyond the new rows"},
        {"inserting into a section that is not there", {.insertedRows = {at(4, 0)}}, {2}, {2},
         "inserting row [4, 0] beyond the new rows"},
    };
    for (const Case& c : cases) {
        if (c.error.empty()) {
            EXPECT_NO_THROW(c.batch.checkCounts(c.oldCounts, c.newCounts)) << c.what;
            continue;
        }
        // Caught by hand because the message is checked as well as the type.
        try {
            c.batch.checkCounts(c.oldCounts, c.newCounts);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::logic_error& e) {
            // A search, so the message may hold more text around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(TableBatchUpdate, RowsBroughtInAreTheInsertedOnesAndThoseOfNewSections)
{
    const TableBatchUpdate batch {.insertedRows = {at(0, 1)}, .insertedSections = {1}};
    // The counts are those after the update. Section 1 is new and has two rows, so both come in,
    // but only the inserted row of section 0 does.
    EXPECT_EQ(batch.rowsBroughtIn({3, 2, 4}), (std::set<IndexPath> {at(0, 1), at(1, 0), at(1, 1)}));
    EXPECT_FALSE(TableBatchUpdate {}.any());
    EXPECT_TRUE(batch.any());
}

} // namespace
