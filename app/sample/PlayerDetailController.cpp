#include "app/sample/PlayerDetailController.h"

#include "app/sample/SampleRoster.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

#include <string>

namespace sample {

PlayerDetailController::PlayerDetailController(std::size_t playerIndex) : playerIndex_(playerIndex)
{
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
    if (lblName)
        lblName->setText(player.name);
    if (lblPosition)
        lblPosition->setText("Position: " + player.position);
    if (lblRating)
        lblRating->setText("Rating: " + std::to_string(player.rating));
}

} // namespace sample
