/*
 * Turns a Mission into what its views display: a progress text, a bar width and a set of reward
 * slots. The functions keep no state; they read the mission and write straight into the views
 * passed in. A shields picture is requested with its slot number as user info, and slotOfUserInfo
 * reads that number back when the picture comes late.
 */
#include "screens/progress/MissionOverlayFill.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/Mission.h"
#include "platform/base/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace MissionOverlayFill {

std::string progressText(const Mission& mission)
{
    return vsm_stringWithDecimalFormatFromInt(mission.progress()) + "/" +
           vsm_stringWithDecimalFormatFromInt(mission.totalProgress());
}

double fillFraction(const Mission& mission)
{
    if (mission.totalProgress() < 1)
        return 0;
    return std::min(1.0, double(mission.progress()) / double(mission.totalProgress()));
}

void setFillWidth(ui::View& track, ui::View& fill, const Mission& mission)
{
    gfx::Rect frame = fill.frame();
    // fillFraction caps only the upper end, so a negative progress is raised to 0 here. Progress 3
    // of 4 on a track 200 wide gives a fill of 150.
    frame.size.width = track.frame().width() * std::max(0.0, fillFraction(mission));
    fill.setFrame(frame);
}

void fillAwards(const std::vector<std::shared_ptr<ui::ImageView>>& icons,
                const std::vector<std::shared_ptr<ui::Label>>& labels, const Mission& mission,
                const std::shared_ptr<VSMImageManagerDelgate>& delegate)
{
    const auto& awards = mission.arrayAwards();
    // The icons set the number of slots: rewards beyond them are not shown, while labels may be
    // fewer or null.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const auto& icon = icons[i];
        const auto label = i < labels.size() ? labels[i] : nullptr;
        const bool shows = i < awards.size();
        if (icon)
            icon->setHidden(!shows);
        if (label)
            label->setHidden(!shows);
        if (!shows)
            continue;
        const MissionAward& award = *awards[i];
        if (label)
            label->setText(vsm_stringWithDecimalFormatFromInt(award.amount()));
        if (!icon)
            continue;
        gfx::ImageRef picture;
        if (award.type() == MissionAward::kTypeShields) {
            const auto name = award.imageAwardStr();
            const auto url = name ? AppConfigManager::CDNBaseURLWithImageName(Json(*name)) : std::nullopt;
            if (url)
                picture = VSMImageManager::imageWithURL(*url, delegate, Json{{"indice", int(i)}}, true);
        }
        // The reward's own picture fills the slot when the name or the address is missing, or no
        // network picture was returned.
        icon->setImage(picture ? picture : award.imageAward());
    }
}

int slotOfUserInfo(const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another held type instead of throwing, so
    // foreign user info ends as -1.
    const Json* info = std::any_cast<Json>(&userInfo);
    if (!info || !info->is_object() || !info->contains("indice") || !(*info)["indice"].is_number_integer())
        return -1;
    return (*info)["indice"].get<int>();
}

} // namespace MissionOverlayFill
