/*
 * Offers two worlds as buttons and reports the index of the tapped one to a weakly held delegate.
 * fillPacksWithDictionary gives each button its title and requests its picture with a text tag;
 * imageManager later uses that tag to find the button a picture belongs to. Both actions wired in
 * bindOutlets end in worldSelectionTapped, and one of them also hides the overlay.
 */
#include "screens/tournaments/TournamentWorldSelectionOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/tournaments/SelectionWorldProtocol.h"

using namespace VSMSafeAccess;

TournamentWorldSelectionOverlay::TournamentWorldSelectionOverlay()
{
    // The subscription ends with the overlay, so `this` is safe.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification, [this](const base::Notification&) { hide(); });
}

std::shared_ptr<TournamentWorldSelectionOverlay> TournamentWorldSelectionOverlay::make()
{
    return Kolvane::makeViewWithNibName<TournamentWorldSelectionOverlay>(kNibName);
}

void TournamentWorldSelectionOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("btnSpecialPack", btnSpecialPack_);
    nib.outlet("btnCareerPack", btnCareerPack_);
    nib.action("worldSelectionTapped", [this](ui::Control& sender) { worldSelectionTapped(sender); });
    // The file's buttons choose and close, so the pack screen behind is usable.
    nib.action("worldSelectionTappedAndHide", [this](ui::Control& sender) {
        // The choice is reported before hiding, because worldSelectionTapped ignores taps once the
        // overlay has no superview.
        worldSelectionTapped(sender);
        hide();
    });
}

void TournamentWorldSelectionOverlay::fillPacksWithDictionary(const Json& worlds)
{
    worldSelected_.clear();
    // Gives an empty Json for an entry that is not there: with a single world in the array,
    // world(1) is empty instead of an out-of-range read.
    const auto world = [&](std::size_t i) { return worlds.is_array() && i < worlds.size() ? worlds[i] : Json(); };
    fillButton(btnSpecialPack_, world(0), kSpecialUserInfo);
    fillButton(btnCareerPack_, world(1), kCareerUserInfo);
}

// The title is set even when no picture can be requested; a missing name or address just leaves
// the button's background as it was.
void TournamentWorldSelectionOverlay::fillButton(const std::shared_ptr<ui::Button>& button, const Json& world,
                                                 const char* userInfo)
{
    if (!button)
        return;
    button->setTitle(vsm_stringForKey(world, "nombre").value_or(""));
    const auto name = vsm_stringForKey(world, "imagen");
    if (!name || name->empty())
        return;
    const auto address = AppConfigManager::CDNBaseURLWithImageName(Json(*name));
    if (!address)
        return;
    // weak_from_this belongs to a base class, hence the cast to this type. The request gets a weak
    // pointer, so waiting for a picture does not keep the overlay alive.
    auto self = std::dynamic_pointer_cast<TournamentWorldSelectionOverlay>(weak_from_this().lock());
    // The tag is passed as a std::string because imageManager casts it back to exactly that type;
    // a plain const char* would not match and the picture would be dropped.
    if (auto image = VSMImageManager::imageWithURL(*address, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                   std::string(userInfo), true))
        button->setBackgroundImage(image);
}

void TournamentWorldSelectionOverlay::worldSelectionTapped(ui::Control& sender)
{
    if (!superview())
        return;
    // The index must agree with fillPacksWithDictionary, which puts world 0 on the special button
    // and world 1 on the career one.
    const int index = btnCareerPack_ && &sender == btnCareerPack_.get() ? 1 : 0;
    if (auto target = delegate_.lock())
        target->worldSelectionIndex(index);
}

void TournamentWorldSelectionOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                                   const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag)
        return;
    // The buttons are used without a null check because fillButton sends a tag only for a button
    // that exists.
    if (*tag == kSpecialUserInfo)
        btnSpecialPack_->setBackgroundImage(image);
    else if (*tag == kCareerUserInfo)
        btnCareerPack_->setBackgroundImage(image);
}
