#pragma once

#include <cstddef>
#include <map>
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
    // null when none waits.
    std::shared_ptr<Cell> dequeue(const std::string& identifier)
    {
        auto it = waiting_.find(identifier);
        if (it == waiting_.end() || it->second.empty())
            return nullptr;
        auto cell = std::move(it->second.back());
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }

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
};

} // namespace ui
