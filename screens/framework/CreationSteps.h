#pragma once

#include <memory>
#include <string>
#include <vector>

class FantasyTeam;

namespace ui {
class View;
} // namespace ui

// What the overlays of the new-team creation share.
namespace CreationSteps {

// The caption of step `number` ("box"/"paso" followed by the number).
std::string stepCaption(int number);
// The step badge takes the caption's frame.
void placeBadge(ui::View* badge, const ui::View* caption);
// The offered real clubs (true) or invented clubs (false) of the club
// registry, in its own order.
std::vector<std::shared_ptr<FantasyTeam>> offeredClubs(bool realClubs);
// The club picked becomes the user's club at once, and the status policy's
// cached spinner, which shows the old club's shield, is dropped.
void storeClub(int idTeam);
// A one-button message with the text "box"/<reference>.
void showMessage(const char* reference);

} // namespace CreationSteps
