#include "platform/ui/TableBatchUpdate.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ui {

bool TableBatchUpdate::any() const
{
    return !insertedRows.empty() || !deletedRows.empty() || !insertedSections.empty() || !deletedSections.empty();
}

std::optional<int> TableBatchUpdate::mapSection(int oldSection) const
{
    if (deletedSections.count(oldSection))
        return std::nullopt;
    int s = oldSection - int(std::count_if(deletedSections.begin(), deletedSections.end(),
                                           [oldSection](int d) { return d < oldSection; }));
    for (int inserted : insertedSections) // ascending
        if (inserted <= s)
            ++s;
    return s;
}

std::optional<IndexPath> TableBatchUpdate::mapIndexPath(IndexPath old) const
{
    const auto section = mapSection(old.section);
    if (!section || deletedRows.count(old))
        return std::nullopt;
    int row = old.row - int(std::count_if(deletedRows.begin(), deletedRows.end(), [old](IndexPath d) {
                  return d.section == old.section && d.row < old.row;
              }));
    for (const IndexPath& inserted : insertedRows) // ascending
        if (inserted.section == *section && inserted.row <= row)
            ++row;
    return IndexPath::forRow(row, *section);
}

void TableBatchUpdate::checkCounts(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const
{
    const int oldSections = int(oldCounts.size());
    const int newSections = int(newCounts.size());
    const int expectedSections = oldSections - int(deletedSections.size()) + int(insertedSections.size());
    if (newSections != expectedSections)
        throw std::logic_error("Invalid update: invalid number of sections. The table had " +
                               std::to_string(oldSections) + ", now has " + std::to_string(newSections) +
                               ", expected " + std::to_string(expectedSections));
    for (const IndexPath& d : deletedRows)
        if (d.section < 0 || d.section >= oldSections || d.row < 0 || d.row >= oldCounts[size_t(d.section)])
            throw std::logic_error("Invalid update: deleting row " + d.description() + " that does not exist");
    for (const IndexPath& i : insertedRows)
        if (i.section < 0 || i.section >= newSections || i.row < 0 || i.row >= newCounts[size_t(i.section)])
            throw std::logic_error("Invalid update: inserting row " + i.description() + " beyond the new rows");
    for (int s = 0; s < oldSections; ++s) {
        const auto now = mapSection(s);
        if (!now)
            continue;
        const int deleted =
            int(std::count_if(deletedRows.begin(), deletedRows.end(), [s](IndexPath d) { return d.section == s; }));
        const int inserted = int(std::count_if(insertedRows.begin(), insertedRows.end(),
                                               [&](IndexPath i) { return i.section == *now; }));
        const int expected = oldCounts[size_t(s)] - deleted + inserted;
        const int have = newCounts[size_t(*now)];
        if (have != expected)
            throw std::logic_error("Invalid update: invalid number of rows in section " + std::to_string(*now) +
                                   ". It had " + std::to_string(oldCounts[size_t(s)]) + ", now has " +
                                   std::to_string(have) + ", expected " + std::to_string(expected) + " (" +
                                   std::to_string(inserted) + " inserted, " + std::to_string(deleted) +
                                   " deleted)");
    }
}

std::set<IndexPath> TableBatchUpdate::rowsBroughtIn(const std::vector<int>& newCounts) const
{
    std::set<IndexPath> rows = insertedRows;
    for (int s : insertedSections)
        if (s >= 0 && s < int(newCounts.size()))
            for (int r = 0; r < newCounts[size_t(s)]; ++r)
                rows.insert(IndexPath::forRow(r, s));
    return rows;
}

} // namespace ui
