#pragma once

#include "platform/base/Json.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}

// One row of a footballer's match-day points: the points and what earned
// them. Loaded from the interface file "PointsCell". Main thread only.
class PointsCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "PointsCell";
    static constexpr const char* kReuseIdentifier = "PointsCell";

    static std::shared_ptr<PointsCell> make();

    // `points` as text; the title is the server text ("puntos", `type`) with
    // "$$$" replaced by `param` when that is a text that is not empty.
    void fillWithPoints(const std::string& points, const std::string& type, const std::string& param);
    // One row of the server's list as it came: "puntos" (a number shows its
    // whole part), "tipo" and "parametro" (text or number). Anything that is
    // not a dictionary shows an empty row.
    void fillWithRow(const Json& row);

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::Label>& lblType() const { return lblType_; }

private:
    std::shared_ptr<ui::Label> lblPoints_, lblType_;
};
