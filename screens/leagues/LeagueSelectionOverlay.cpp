/*
 * Offers the premium and the career league on two buttons and passes the choice on as an index.
 * Loading the interface file binds the outlets and actions first, then awakeFromNib fills in the
 * texts and asks for the club's pictures. A picture reaches its button either straight from the
 * request or later through imageManager, where the tag sent with the request tells the two apart.
 * The delegate is held weakly, so the overlay does not keep the screen behind it alive.
 */
#include "screens/leagues/LeagueSelectionOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/SelectionLeagueProtocol.h"

LeagueSelectionOverlay::LeagueSelectionOverlay()
{
    // Not owned by a shared pointer yet: `this` is safe, the subscription
    // ends with the overlay.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification, [this](const base::Notification&) { hide(); });
}

std::shared_ptr<LeagueSelectionOverlay> LeagueSelectionOverlay::make()
{
    return Kolvane::makeViewWithNibName<LeagueSelectionOverlay>(kNibName);
}

void LeagueSelectionOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("btnSpecialLeague", btnSpecialLeague_);
    nib.outlet("btnCareerLeague", btnCareerLeague_);
    nib.outlet("lblTxt1", lblTxt1_);
    nib.outlet("lblTxt2", lblTxt2_);
    nib.action("leagueSelectionTapped", [this](ui::Control& sender) { leagueSelectionTapped(sender); });
    // The file's buttons choose and close.
    nib.action("leagueSelectionTappedAndHide", [this](ui::Control& sender) {
        // The choice goes out before hide(), because leagueSelectionTapped ignores a tap once the
        // overlay has no superview.
        leagueSelectionTapped(sender);
        hide();
    });
}

void LeagueSelectionOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    using LeagueDrawing::text;
    lblTxt1_->setText(text("liga", "league_selection1"));
    lblTxt2_->setText(text("liga", "league_selection2"));
    btnSpecialLeague_->setTitle(text("liga", "league_premium"));
    btnCareerLeague_->setTitle(text("liga", "league_career"));
    loadButtonImage(btnSpecialLeague_, "personalizada.league_premium_%d.png", kPremiumUserInfo);
    loadButtonImage(btnCareerLeague_, "personalizada.league_career_%d.png", kCareerUserInfo);
}

void LeagueSelectionOverlay::loadButtonImage(const std::shared_ptr<ui::Button>& button, const char* pattern,
                                             const char* userInfo)
{
    if (!button)
        return;
    // weak_from_this() yields a pointer to a base type, hence the cast. It gives null unless a
    // shared pointer already owns the overlay.
    auto self = std::dynamic_pointer_cast<LeagueSelectionOverlay>(weak_from_this().lock());
    // A picture at hand is set at once; otherwise userInfo comes back with it in imageManager and
    // names the button.
    if (auto image = LeagueDrawing::requestImage(LeagueDrawing::clubImageName(pattern), self, userInfo))
        button->setBackgroundImage(image);
}

void LeagueSelectionOverlay::leagueSelectionTapped(ui::Control& sender)
{
    // A tap delivered after the overlay has left the screen is dropped here.
    if (!superview())
        return;
    int index = -1;
    if (&sender == btnSpecialLeague_.get())
        index = 1;
    else if (&sender == btnCareerLeague_.get())
        index = 0;
    // If the delegate is already gone, the choice is dropped without a word.
    if (auto target = delegate_.lock())
        target->leagueSelectionIndex(index);
}

void LeagueSelectionOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                          const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    // The tag, not the address, decides the button, so the club's picture name can change freely.
    const std::string tag = LeagueDrawing::userInfoText(userInfo);
    if (tag == kPremiumUserInfo)
        btnSpecialLeague_->setBackgroundImage(image);
    else if (tag == kCareerUserInfo)
        btnCareerLeague_->setBackgroundImage(image);
}
