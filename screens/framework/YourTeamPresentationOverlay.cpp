/*
 * Presents the chosen club: the factory loads the overlay from its nib, stores the blocks, id and
 * name, then calls show. That fills the texts, asks for four pictures and starts a one-shot timer,
 * and when it fires two animation chains run side by side, one for the shield and one for the
 * squad panel. A picture comes either straight from the request or later through imageManager, and
 * the text tag sent with the request tells which view it belongs to. The buttons only run the
 * stored blocks.
 */
#include "screens/framework/YourTeamPresentationOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/CreationSteps.h"
#include "screens/framework/LocaleUppercase.h"

#include <iostream>

namespace {

// The squad panel's three resting heights: the drop, the bounce up, the rest.
struct PanelStops {
    // Frame y values in the superview. The bounce is the smallest of the three, so the panel falls
    // past its resting place, rises above it and then settles, as in 600, 500, 560.
    double drop, bounce, rest;
};

constexpr double kWidePhoneLayoutHeight = 568;
constexpr double kTabletLayoutHeight = 1024;

// The stops belong to the layout the panel is drawn in, told by the height of
// the view that holds it: a tablet without a layout of its own draws the
// phone's, where the tablet's stops would put the panel out of sight.
PanelStops panelStops(const ui::View& panel)
{
    // A panel without a superview counts as height 0 and takes the last set of stops.
    const auto holder = panel.superview();
    const double height = holder ? holder->bounds().height() : 0;
    if (height >= kTabletLayoutHeight)
        return {600, 500, 560};
    // The 568-pt phone's layout lowers the squad panel by half the extra height.
    if (height >= kWidePhoneLayoutHeight)
        return {328, 278, 308};
    // Each stop here is 44 points above its counterpart for the 568-pt layout: 328 - 284, 278 -
    // 234 and 308 - 264.
    return {284, 234, 264};
}

void setY(ui::View& view, double y)
{
    const gfx::Rect frame = view.frame();
    view.setFrame({frame.x(), y, frame.width(), frame.height()});
}

// Replaces the whole transform, so scales do not multiply: 1.4 after 3 means 1.4 times the natural
// size.
void setScale(ui::View& view, double scale) { view.setTransform(gfx::AffineTransform::scale(scale, scale)); }

// One step of a chain: `change` over `seconds`, then `next`.
void animateStep(double seconds, std::function<void()> change, std::function<void()> next = {})
{
    // The completion's flag is ignored, so the chain goes on whatever it says. An empty `next`
    // ends the chain.
    ui::View::animate(seconds, 0, ui::AnimationOptions::CurveEaseInOut, change, [next = std::move(next)](bool) {
        if (next)
            next();
    });
}

} // namespace

// The fields must be filled before show, which reads team_ for the picture names and name_ for the
// label.
std::shared_ptr<YourTeamPresentationOverlay> YourTeamPresentationOverlay::showWithFranchise(int idTeam,
                                                                                           const std::string& name,
                                                                                           Block onAccept, Block onBack)
{
    auto overlay = Kolvane::makeViewWithNibName<YourTeamPresentationOverlay>(kNibName);
    overlay->acceptBlockVar_ = std::move(onAccept);
    overlay->backBlockVar_ = std::move(onBack);
    overlay->team_ = idTeam;
    // Id 9999 still takes its name from the configuration and ignores `name`; id 10000 is the
    // first to use it.
    if (idTeam < kFirstInventedClub) {
        const auto club = AppConfigManager::sharedManager().getRealTeamWithId(idTeam);
        if (!club || !club->name())
            std::clog << "[YourTeamPresentationOverlay] the configuration knows no name for club " << idTeam << "\n";
        // An unknown club and a club without a name both give an empty string, so the overlay
        // still opens, with a blank name.
        overlay->name_ = club ? club->name().value_or("") : "";
    } else {
        overlay->name_ = name;
    }
    overlay->show();
    return overlay;
}

void YourTeamPresentationOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("btnBack", btnBack_);
    nib.outlet("btnTerminar", btnTerminar_);
    nib.outlet("lblPaso", lblPaso_);
    nib.outlet("imgPaso", imgPaso_);
    nib.outlet("lblTuEquipo", lblTuEquipo_);
    nib.outlet("lblNombreEquipo", lblNombreEquipo_);
    nib.outlet("imgEscudo", imgEscudo_);
    nib.outlet("shirtHomeKit", shirtHomeKit_);
    nib.outlet("shirtAwayKit", shirtAwayKit_);
    nib.outlet("shirtGoalkeeperKit", shirtGoalkeeperKit_);
    nib.outlet("imgBackHomeKit", imgBackHomeKit_);
    nib.outlet("imgBackAwayKit", imgBackAwayKit_);
    nib.outlet("imgBackGKKit", imgBackGKKit_);
    nib.outlet("lblHomeKit", lblHomeKit_);
    nib.outlet("lblAwayKit", lblAwayKit_);
    nib.outlet("lblGKKit", lblGKKit_);
    nib.outlet("playersView", playersView_);
    // The actions capture a plain `this` and do not keep the overlay alive.
    nib.action("terminarPress", [this] { terminarPress(); });
    nib.action("backPress", [this] { backPress(); });
}

void YourTeamPresentationOverlay::show()
{
    // Without this a second call would park the panel again and start the entrance over.
    if (isShowing())
        return;
    fillTexts();
    CreationSteps::placeBadge(imgPaso_.get(), lblPaso_.get());
    lblNombreEquipo_->setText(name_);
    askForPicture("shield_big_%d.png", kShieldUserInfo, imgEscudo_);
    askForPicture("oficial_%d.png", kHomeKitUserInfo, shirtHomeKit_);
    askForPicture("oficial_pt_%d.png", kGoalkeeperKitUserInfo, shirtGoalkeeperKit_);
    askForPicture("oficial2_%d.png", kAwayKitUserInfo, shirtAwayKit_);

    // The shield view can receive its picture while hidden; the first step of bounceShield reveals
    // it.
    imgEscudo_->setHidden(true);
    // The panel waits with its bottom edge on the top of its superview.
    setY(*playersView_, -playersView_->frame().height());
    // The timer holds the overlay weakly: if it is gone before the delay ends, the callback does
    // nothing.
    animateTimer_.start(base::Duration(kAnimationDelay), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<YourTeamPresentationOverlay>(weak.lock()))
            self->animateView();
    });
    // Comes last, so the hidden shield and the parked panel are in place before the base class
    // shows the view.
    ScreenOverlay::show();
}

void YourTeamPresentationOverlay::fillTexts()
{
    lblPaso_->setText(CreationSteps::stepCaption(3));
    lblTuEquipo_->setText(I18nManager::getTextWithSection("box", "tu_equipo"));
    btnTerminar_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "btn_aceptar")));
}

void YourTeamPresentationOverlay::askForPicture(const std::string& pattern, const char* userInfo,
                                                const std::shared_ptr<ui::ImageView>& into)
{
    std::string name = pattern;
    // The pattern must contain %d: without it find returns npos and replace throws. For club 7,
    // "oficial_%d.png" becomes "oficial_7.png".
    name.replace(name.find("%d"), 2, std::to_string(team_));
    const auto url = AppConfigManager::CDNBaseURLWithImageName(name);
    if (!url) {
        std::clog << "[YourTeamPresentationOverlay] no content network for " << name << "\n";
        return;
    }
    auto self = std::dynamic_pointer_cast<YourTeamPresentationOverlay>(shared_from_this());
    // The tag is wrapped in a std::string because imageManager looks for exactly that type. If no
    // image is returned here, the view keeps what it has until the delegate call.
    auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(userInfo),
                                               true);
    if (image && into)
        into->setImage(image);
}

// Compares the text of the tags, not their addresses. An unknown tag gives null, and imageManager
// then drops the picture.
std::shared_ptr<ui::ImageView> YourTeamPresentationOverlay::viewForUserInfo(const std::string& userInfo) const
{
    if (userInfo == kShieldUserInfo)
        return imgEscudo_;
    if (userInfo == kHomeKitUserInfo)
        return shirtHomeKit_;
    if (userInfo == kGoalkeeperKitUserInfo)
        return shirtGoalkeeperKit_;
    if (userInfo == kAwayKitUserInfo)
        return shirtAwayKit_;
    return nullptr;
}

void YourTeamPresentationOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                               const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // tag is ignored.
    const auto* key = std::any_cast<std::string>(&userInfo);
    if (!image || !key)
        return;
    if (auto view = viewForUserInfo(*key))
        view->setImage(image);
}

// ---- the entrance

void YourTeamPresentationOverlay::animateView()
{
    // Neither chain waits for the other; each takes 0.4 + 0.1 + 0.1 = 0.6 s.
    bounceShield();
    dropSquadPanel();
}

void YourTeamPresentationOverlay::bounceShield()
{
    auto shield = imgEscudo_;
    if (!shield)
        return;
    // Set outside the animation, so that the first step has 3 as its starting size; the scale then
    // goes to 1, 1.4 and back to 1.
    setScale(*shield, 3);
    // Later steps hold the view weakly and lock it again each time, so the chain ends quietly if
    // the view has gone.
    std::weak_ptr<ui::ImageView> weak = shield;
    animateStep(
        0.4,
        [shield] {
            setScale(*shield, 1);
            shield->setHidden(false);
        },
        [weak] {
            auto shield = weak.lock();
            if (!shield)
                return;
            animateStep(0.1, [shield] { setScale(*shield, 1.4); }, [weak] {
                if (auto shield = weak.lock())
                    animateStep(0.1, [shield] { setScale(*shield, 1); });
            });
        });
}

void YourTeamPresentationOverlay::dropSquadPanel()
{
    auto panel = playersView_;
    if (!panel)
        return;
    // Chosen once for the whole chain. Under a 568-pt superview the panel goes to 328, up to 278
    // and rests at 308.
    const PanelStops stops = panelStops(*panel);
    std::weak_ptr<ui::View> weak = panel;
    animateStep(0.4, [panel, stops] { setY(*panel, stops.drop); }, [weak, stops] {
        auto panel = weak.lock();
        if (!panel)
            return;
        animateStep(0.1, [panel, stops] { setY(*panel, stops.bounce); }, [weak, stops] {
            if (auto panel = weak.lock())
                animateStep(0.1, [panel, stops] { setY(*panel, stops.rest); });
        });
    });
}

// ---- buttons

void YourTeamPresentationOverlay::terminarPress()
{
    // The block may make the engine let go of this overlay.
    auto keep = shared_from_this();
    // Calls a copy of the block, so it stays valid even if the call replaces the member. An empty
    // block does nothing.
    if (auto block = acceptBlockVar_)
        block();
}

void YourTeamPresentationOverlay::backPress()
{
    // Keeps the overlay alive through the call, for the same reason as in terminarPress.
    auto keep = shared_from_this();
    if (auto block = backBlockVar_)
        block();
}
