#pragma once

#include "platform/ui/IndexPath.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// The cells of a table or collection that scrolled out of sight, waiting by
// reuse identifier to be handed out again. `Cell` has reuseIdentifier() and
// prepareForReuse().
template <typename Cell>
class ReusableViewPool {
public:
    // The cell that waited last under `identifier`, readied for its new row;
    // null when none waits. Asked for a row whose cell a reload took down
    // (see rememberRows), that same cell when it waits under `identifier`.
    std::shared_ptr<Cell> dequeue(const std::string& identifier, std::optional<IndexPath> row = std::nullopt)
    {
        auto it = waiting_.find(identifier);
        if (it == waiting_.end() || it->second.empty())
            return nullptr;
        auto& cells = it->second;
        auto pick = cells.end() - 1;
        if (auto shown = row ? rows_.find(*row) : rows_.end(); shown != rows_.end())
            if (auto own = std::find(cells.begin(), cells.end(), shown->second.lock()); own != cells.end())
                pick = own;
        auto cell = std::move(*pick);
        cells.erase(pick);
        cell->prepareForReuse();
        return cell;
    }

    // A reload is about to take down `shown`: until forgetRows(), each row
    // made again gets back the cell it showed, so a finger resting on a row
    // stays on the same cell (and a tap on it still acts).
    template <typename Shown>
    void rememberRows(const Shown& shown)
    {
        rows_.clear();
        for (const auto& [row, cell] : shown)
            rows_[row] = cell;
    }
    void forgetRows() { rows_.clear(); }

    // Keeps `cell` for reuse; a cell without an identifier cannot be asked
    // for again and is let go.
    void enqueue(const std::shared_ptr<Cell>& cell)
    {
        if (!cell->reuseIdentifier().empty())
            waiting_[cell->reuseIdentifier()].push_back(cell);
    }

    // How many cells wait (all identifiers).
    std::size_t count() const
    {
        std::size_t count = 0;
        for (const auto& [identifier, cells] : waiting_)
            count += cells.size();
        return count;
    }

private:
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> waiting_;
    std::map<IndexPath, std::weak_ptr<Cell>> rows_;
};

} // namespace ui
