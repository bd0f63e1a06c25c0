#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

class Mission;
class VSMImageManagerDelgate;

namespace ui {
class ImageView;
class Label;
class View;
} // namespace ui

// What a mission's row and its detail fill alike: the progress text, the
// fill of the progress bar and the reward slots.
namespace MissionOverlayFill {

// "progress/total", each with thousands separators.
std::string progressText(const Mission& mission);
// Progress over total, 0 for a total below 1, at most 1.
double fillFraction(const Mission& mission);
// The fill takes that fraction of the track's width; its origin and height
// stay.
void setFillWidth(ui::View& track, ui::View& fill, const Mission& mission);
// Each slot shows the reward of its index, or hides when there is none; a
// shields reward shows the user's club from the content network when that
// picture is at hand (else it arrives later to the delegate with
// {"indice": slot}), the others their resource picture.
void fillAwards(const std::vector<std::shared_ptr<ui::ImageView>>& icons,
                const std::vector<std::shared_ptr<ui::Label>>& labels, const Mission& mission,
                const std::shared_ptr<VSMImageManagerDelgate>& delegate);
// The slot a late picture belongs to, from its user info; -1 when none.
int slotOfUserInfo(const std::any& userInfo);

} // namespace MissionOverlayFill
