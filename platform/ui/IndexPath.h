#pragma once

#include <compare>
#include <string>

namespace ui {

// A row in a section of a table (or an item in a section of a collection).
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
    std::string description() const
    {
        std::string text = "[";
        text += std::to_string(section);
        text += ", ";
        text += std::to_string(row);
        text += ']';
        return text;
    }
};

} // namespace ui
