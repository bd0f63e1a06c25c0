/*
 * Shows one roster entry: the index given at construction picks the title at once and the label
 * texts when the view loads.
 */
#include "app/sample/PlayerDetailController.h"

#include "app/sample/SampleRoster.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

#include <string>

namespace sample {

PlayerDetailController::PlayerDetailController(std::size_t playerIndex) : playerIndex_(playerIndex)
{
    // at() throws std::out_of_range for an index past the roster, so a bad index fails here,
    // before any view is loaded.
    setTitle(sampleRoster().at(playerIndex).name);
}

void PlayerDetailController::bindOutlets(ui::NibBinder& nib)
{
    ViewController::bindOutlets(nib);
    nib.outlet("lblName", lblName);
    nib.outlet("lblPosition", lblPosition);
    nib.outlet("lblRating", lblRating);
}

void PlayerDetailController::viewDidLoad()
{
    const auto& player = sampleRoster().at(playerIndex_);
    lblName->setText(player.name);
    lblPosition->setText("Position: " + player.position);
    lblRating->setText("Rating: " + std::to_string(player.rating));
}

} // namespace sample
