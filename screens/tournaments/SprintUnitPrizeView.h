#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Label;
}

// The texts of a sprint category's prizes: the category's title, the range
// of positions it covers and what it wins. Main thread only.
class SprintUnitPrizeView : public ui::View {
public:
    static constexpr const char* kNibName = "SprintUnitPrizeView";

    const std::shared_ptr<ui::Label>& lblCatTitle() const { return lblCatTitle_; }
    const std::shared_ptr<ui::Label>& lblCatDesc() const { return lblCatDesc_; }
    const std::shared_ptr<ui::Label>& lblAwardDesc() const { return lblAwardDesc_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> lblCatTitle_, lblCatDesc_, lblAwardDesc_;
};
