#pragma once

#include "platform/ui/IndexPath.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ui {

// The cells a table or collection shows, by the row (or item) they show.
template <typename Cell>
using VisibleCells = std::map<IndexPath, std::shared_ptr<Cell>>;

// The cell shown for `indexPath`; null when the row is out of sight.
template <typename Cell>
std::shared_ptr<Cell> visibleCellAt(const VisibleCells<Cell>& visible, IndexPath indexPath)
{
    auto it = visible.find(indexPath);
    return it == visible.end() ? nullptr : it->second;
}

template <typename Cell>
std::optional<IndexPath> indexPathOfVisibleCell(const VisibleCells<Cell>& visible, const Cell& cell)
{
    for (const auto& [indexPath, shown] : visible)
        if (shown.get() == &cell)
            return indexPath;
    return std::nullopt;
}

// The cells in row order.
template <typename Cell>
std::vector<std::shared_ptr<Cell>> visibleCellList(const VisibleCells<Cell>& visible)
{
    std::vector<std::shared_ptr<Cell>> cells;
    for (const auto& [indexPath, cell] : visible)
        cells.push_back(cell);
    return cells;
}

// Takes away the cells of rows not in `wanted` and hands each to `recycle`
// (after it left the map, so recycling may look at the map).
template <typename Cell, typename Recycle>
void recycleVisibleCellsExcept(VisibleCells<Cell>& visible, const std::set<IndexPath>& wanted, Recycle&& recycle)
{
    for (auto it = visible.begin(); it != visible.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        it = visible.erase(it);
        recycle(cell);
    }
}

// Takes away every cell and hands each to `recycle`.
template <typename Cell, typename Recycle>
void recycleAllVisibleCells(VisibleCells<Cell>& visible, Recycle&& recycle)
{
    auto cells = std::move(visible);
    visible.clear();
    for (auto& [indexPath, cell] : cells)
        recycle(cell);
}

} // namespace ui
