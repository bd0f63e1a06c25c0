#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>
#include <set>
#include <vector>

namespace ui {

// The rows and sections one batch of table updates inserts and deletes, and
// what follows from them, with no view involved: where a row of the old model
// is in the new one, and whether the data source's new counts agree.
//
// As in every table of this kind, deletions are given in the old model's
// numbering and insertions in the new one's; deletions apply first.
struct TableBatchUpdate {
    std::set<IndexPath> insertedRows = {}, deletedRows = {};
    std::set<int> insertedSections = {}, deletedSections = {};

    bool any() const;

    // The new section of an old one; nullopt when it was deleted.
    std::optional<int> mapSection(int oldSection) const;
    // The new place of an old row; nullopt when it or its section was deleted.
    std::optional<IndexPath> mapIndexPath(IndexPath old) const;

    // Throws std::logic_error, naming the section or row, unless the model
    // went from `oldCounts` to `newCounts` rows per section by exactly these
    // changes.
    void checkCounts(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const;

    // Every row of the new model that the batch brings in: the inserted rows
    // and all rows of the inserted sections.
    std::set<IndexPath> rowsBroughtIn(const std::vector<int>& newCounts) const;
};

} // namespace ui
