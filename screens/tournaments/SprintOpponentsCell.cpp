/*
 * Draws one rival of a sprint round and passes a tap on its play button to whoever filled the row.
 * The fill stores the rival and the action, picks between the open row and the covered one with a
 * stamp from the rival's state, then writes the picture and texts. The club picture can come at
 * once from the image manager or later through imageManager, and both ways end in the same image
 * view.
 */
#include "screens/tournaments/SprintOpponentsCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/tournaments/SprintUser.h"
#include "screens/tournaments/TournamentDrawing.h"


namespace {

std::string masculineOrdinal(int value)
{
    return base::format::ordinal(value, base::format::Gender::Masculine, device::DeviceFacts::currentLocale());
}

// Null means the state has no stamp, which is why the caller tests the pointer before it uses it
// as a picture name.
const char* stampOf(int state)
{
    switch (state) {
    case SprintUser::kWon:
        return "button_win.png";
    case SprintUser::kLost:
        return "button_lost.png";
    case SprintUser::kDrawn:
        return "button_draw.png";
    default:
        return nullptr;
    }
}

} // namespace

void SprintOpponentsCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("barView", barView_);
    nib.outlet("imgShield", imgShield_);
    nib.outlet("lblName", lblName_);
    nib.outlet("txtRank", txtRank_);
    nib.outlet("lblRank", lblRank_);
    nib.outlet("lblAttack", lblAttack_);
    nib.outlet("lblDefense", lblDefense_);
    nib.outlet("btnPlay", btnPlay_);
    nib.outlet("deselectedView", deselectedView_);
    nib.outlet("imgResult", imgResult_);
    nib.action("playTapped", [this] { playTapped(); });
}

void SprintOpponentsCell::fillWithSprintUser(const std::shared_ptr<SprintUser>& user, PlayAction action)
{
    sprintUser_ = user;
    action_ = std::move(action);
    if (!user)
        return;

    // An unplayed rival has cover and stamp hidden explicitly, because a reused row may still
    // carry them from a rival already played.
    if (user->state() == SprintUser::kNotPlayed) {
        deselectedView_->setHidden(true);
        imgResult_->setHidden(true);
    } else if (const char* stamp = stampOf(user->state())) {
        deselectedView_->setHidden(false);
        imgResult_->setHidden(false);
        imgResult_->setImageNamed(stamp);
        resultImageName_ = stamp;
    }

    // The picture is chosen by team, not by user: an idTeam of 12 asks for
    // "personalizada.superleague_play_12.png". Without a URL the request is skipped and the texts
    // are still written.
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        Json(TournamentDrawing::withNumber("personalizada.superleague_play_%d.png", user->idTeam())));
    if (url) {
        // The image manager gets a weak pointer, so a pending download does not keep the row
        // alive.
        auto self = base::weakSelf(this);
        if (auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                       std::string(kShieldUserInfo), true);
            image)
            imgShield_->setImage(image);
    }

    lblName_->setText(LocaleUppercase::upper(user->name().value_or("")));
    lblAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(user->attack()));
    lblDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(user->defense()));
    txtRank_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("sprints", "rank")));
    lblRank_->setText(masculineOrdinal(user->rankingPosition()));
}

void SprintOpponentsCell::playTapped()
{
    if (action_ && sprintUser_)
        action_(sprintUser_);
}

// The clear background is set after the base call, so that selecting a row leaves no colour behind
// it.
void SprintOpponentsCell::setSelected(bool selected, bool animated)
{
    ui::TableViewCell::setSelected(selected, animated);
    setBackgroundColor(gfx::Color::clear());
}

void SprintOpponentsCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& /*url*/, const std::any& /*userInfo*/)
{
    // A null image, as from a failed load, leaves the present picture in place.
    if (image)
        imgShield_->setImage(image);
}
