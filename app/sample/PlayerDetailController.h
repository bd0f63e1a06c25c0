/*
 * Declares a page that keeps a roster index and fills its outlet labels from that entry.
 */
#pragma once

#include "platform/ui/ViewController.h"

#include <cstddef>

namespace ui {
class Label;
}

namespace sample {

// One player's page, pushed from the squad list.
class PlayerDetailController : public ui::ViewController {
public:
    explicit PlayerDetailController(std::size_t playerIndex);

    void bindOutlets(ui::NibBinder& nib) override;
    void viewDidLoad() override;

    std::shared_ptr<ui::Label> lblName;
    std::shared_ptr<ui::Label> lblPosition;
    std::shared_ptr<ui::Label> lblRating;

private:
    // Must be below sampleRoster().size(); the entry is looked up again in viewDidLoad().
    std::size_t playerIndex_;
};

} // namespace sample
