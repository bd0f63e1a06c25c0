/*
 * Builds a section's column of buttons and keeps its background and employee pictures in step with
 * the user's team. setTitleButtons selects the tab, refreshes badges and pictures, and rebuilds
 * the buttons only when the titles changed or none are shown. Pictures the image manager has at
 * hand are set at once, and the others arrive later through imageManager, where a text tag tells
 * which view they belong to. idTeamLoaded_ records the team last asked for, so that reappearing or
 * a notification does not load the same pictures again.
 */
#include "screens/framework/SubMenuController.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/Employee.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Random.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/MenuButton.h"

#include <cstdio>

namespace {

// The partner and hire checks compare this upper-case text with a button's title by exact
// equality, so both must come from the same text and the same conversion.
std::string sectionTitle(const char* reference)
{
    return LocaleUppercase::upper(I18nManager::getTextWithSection("seccion", reference));
}

// The result is cut at 127 characters, so patterns must stay short. The pattern must take exactly
// one int, since the compiler cannot check it here.
std::string format(const char* pattern, int a)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

// The values fill the pattern in order: "personalizada.home_img%d_%d.png" with 3 and 12 gives
// "personalizada.home_img3_12.png".
std::string format(const char* pattern, int a, int b)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

} // namespace

SubMenuController::SubMenuController(std::string nibName) : KLViewController(std::move(nibName)) {}

void SubMenuController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("backgroundImage", backgroundImage_);
    nib.outlet("employeeImage", employeeImage_);
}

void SubMenuController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    addTabSwitchingSwipes();
    auto self = base::weakSelf(this);
    // 0 stands for no team loaded, so the next changeCustomImages loads the pictures for any team
    // other than 0.
    idTeamLoaded_ = 0;
    auto& center = base::NotificationCenter::defaultCenter();
    auto reload = base::bindWeak(self, [](SubMenuController& controller, const base::Notification&) {
        controller.changeCustomImages();
    });
    // Both events run the same check, which returns early unless the team differs from the one
    // loaded. The handler is bound weakly so that observing does not keep the controller alive.
    overlayClosed_ = center.observe(kScreenOverlayHasClosed, reload);
    franchiseChanged_ = center.observe(kFranchiseChangedValue, reload);
}

void SubMenuController::viewWillAppear(bool animated)
{
    KLViewController::viewWillAppear(animated);
    changeCustomImages();
}

void SubMenuController::changeCustomImages()
{
    // Team 0 means there is no club to show yet, so the pictures stay as they are.
    const int idTeam = UserManager::sharedManager().idTeam();
    if (idTeam == 0 || idTeam == idTeamLoaded_)
        return;
    // Without a tab bar the pictures of tab 0 are loaded.
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    loadBackgroundImagesWithTabBarSelectedIndex(tabBar ? tabBar->selectedIndex() : 0);
}

// ---- the menu

std::shared_ptr<ui::View> SubMenuController::makeMenuEntry(const std::string& title) const
{
    // The sprint entry is a button of the sprint screens, made by its class
    // name; where they are not registered a MenuButton stands for it.
    if (title == I18nManager::getTextWithSection("seccion", "sprints") &&
        ui::ClassRegistry::isRegistered(kSprintMenuButton))
        if (auto entry = std::dynamic_pointer_cast<MenuButton>(Kolvane::makeViewWithNibName(kSprintMenuButton)))
            return entry;
    // Also reached when the registered sprint class yields something that is not a MenuButton.
    return MenuButton::menuButton();
}

// Updates the request count on buttons already shown. setTitleButtons needs this because it
// returns before the rebuild, which also sets badges, when the titles are unchanged.
void SubMenuController::refreshPartnerBadges() const
{
    const std::string partners = sectionTitle("socios");
    for (const auto& entry : menuButtons_)
        if (auto button = std::dynamic_pointer_cast<MenuButton>(entry); button && button->currentTitle() == partners)
            button->setBadgeIconNumber(UserManager::sharedManager().numPartnersRequest());
}

void SubMenuController::setTitleButtons(const std::vector<std::string>& titles,
                                        const std::vector<std::string>& images,
                                        const std::vector<std::string>& selectors, int tab)
{
    // Tab, badges and pictures are updated before the comparison of titles, so they are refreshed
    // even when the buttons stay.
    if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
        tabBar->setSelectedIndex(tab);
    refreshPartnerBadges();
    loadBackgroundImagesWithTabBarSelectedIndex(tab);
    // Only titles are compared: new pictures or selectors under the same titles leave the existing
    // buttons and their actions in place. An empty button list forces a rebuild, for instance
    // after a call with unequal lists.
    if (titles == shownTitles_ && !menuButtons_.empty())
        return;

    for (const auto& entry : menuButtons_)
        entry->removeFromSuperview();
    menuButtons_.clear();
    shownTitles_ = titles;
    // The loop indexes all three lists with the same k, so their lengths must match. By now the
    // old buttons are gone, so such a call leaves the menu empty.
    if (titles.empty() || titles.size() != images.size() || titles.size() != selectors.size())
        return;

    const bool phone = VSMUserInterfaceIdiom::vsm_isIPhoneDevice();
    // The header bar covers the top of every tab (the stacks show no
    // navigation bar to push the content down), so every menu starts below it.
    double top = (phone ? 70 : 140) + (phone ? 40 : 140);
    // Buttons start with their left edge at startX and slide left to x. On a phone that is from
    // 320 to 118, where a width of 198 ends at 316.
    const double startX = phone ? 320 : 768;
    const double x = phone ? 118 : 362;
    const gfx::Size size = phone ? gfx::Size{198, 45} : gfx::Size{398, 90};
    const std::string partners = sectionTitle("socios");
    const std::string hire = sectionTitle("contratar_empleado");

    // Every frame change up to commitAnimations is animated unless it is wrapped in
    // performWithoutAnimation. The two calls must stay paired, so the loop must not return early.
    ui::View::beginAnimations(kMenuAnimationName);
    ui::View::setAnimationDuration(kMenuAnimationDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    for (std::size_t k = 0; k < titles.size(); ++k) {
        // Made and placed outside the animation: a button made inside it
        // would grow from nothing as its interface file sizes it.
        std::shared_ptr<ui::View> entry;
        ui::View::performWithoutAnimation([&] {
            entry = makeMenuEntry(titles[k]);
            entry->setFrame({startX, top, size.width, size.height});
        });
        // This second frame is the animated one: the button slides in from the position set above.
        entry->setFrame({x, top, size.width, size.height});
        entry->setTag(int(k));
        if (auto button = std::dynamic_pointer_cast<MenuButton>(entry)) {
            button->setTitleAndImage(titles[k], images[k]);
            // An empty action adds no target, which is what the base class's actionForSelector
            // leads to; subclasses supply the real ones.
            if (auto action = actionForSelector(selectors[k])) {
                // The button may outlive its menu screen: the action runs
                // only while the screen is there.
                std::weak_ptr<ui::ViewController> screen = shared_from_this();
                // shared_from_this above requires the controller to be owned by a shared_ptr, so
                // menus cannot be built from its constructor.
                button->addTarget(
                    this,
                    [screen, action = std::move(action)] {
                        if (screen.lock())
                            action();
                    },
                    ui::ControlEvent::TouchUpInside);
            }
            // Set after setTitleAndImage, because the check reads the button's current title.
            if (tab == 2 && button->currentTitle() == partners)
                button->setBadgeIconNumber(UserManager::sharedManager().numPartnersRequest());
            if (tab == 1 && button->currentTitle() == hire)
                button->setTitleColor(VSMConvert::vsm_colorWithHexString("#333333"));
        }
        view()->addSubview(entry);
        menuButtons_.push_back(entry);
        // The step is the button height plus a gap: 45 + 5 on a phone, 90 + 10 otherwise. The
        // first three phone buttons therefore stand at 110, 160 and 210.
        top += phone ? 50 : 100;
    }
    ui::View::commitAnimations();
}

// ---- pictures

void SubMenuController::loadBackgroundImagesWithTabBarSelectedIndex(int tab)
{
    // Each tab picks its own employee picture: a fixed one for 2, the assistant coach's for 1, a
    // random one of the team's for 0. Any other tab, or tab 1 without a coach, gives no URL, and
    // the employee picture stays as it was.
    const int idTeam = UserManager::sharedManager().idTeam();
    auto delegate = base::sharedSelf(this);
    std::optional<std::string> employeeURL;
    if (tab == 2) {
        employeeURL = AppConfigManager::CDNBaseURLWithImageName("ondina_lvl1.png");
    } else if (tab == 1) {
        if (auto coach = EmployeeManager::sharedManager().assistantCoach())
            employeeURL = AppConfigManager::CDNBaseURLWithImageName(coach->imageName() ? Json(*coach->imageName()) : Json());
    } else if (tab == 0) {
        // The added 1 makes the picture numbers start at 1 instead of 0.
        const int r = int(base::randomUniform(5)) + 1;
        employeeURL = AppConfigManager::CDNBaseURLWithImageName(format("personalizada.home_img%d_%d.png", r, idTeam));
    }
    if (employeeURL) {
        // The tag is wrapped in a std::string because imageManager casts the user info to exactly
        // that type; a plain character pointer would fail the cast and the picture would be
        // ignored.
        auto image = VSMImageManager::imageWithURL(*employeeURL, delegate, std::string(kEmployeeUserInfo), true);
        if (image && tab == 0)
            setEmployeePicture(image);
        else if (image)
            employeeImage_->setImage(image);
    }

    const auto backgroundURL =
        AppConfigManager::CDNBaseURLWithImageName(format("personalizada.menu_background_%d.jpg", idTeam));
    // The bundled background is used only when there is no URL. If there is one but no image yet,
    // the current background stays until imageManager delivers the new one.
    if (!backgroundURL) {
        backgroundImage_->setImage(gfx::Image::named(kDefaultBackground));
    } else if (auto image = VSMImageManager::imageWithURL(*backgroundURL, delegate, std::string(kBackgroundUserInfo), true);
               image) {
        backgroundImage_->setImage(image);
    }
    // Recorded when the pictures are requested, not when they arrive, so changeCustomImages does
    // not ask again while they are on their way.
    idTeamLoaded_ = idTeam;
}

void SubMenuController::setEmployeePicture(const gfx::ImageRef& image)
{
    // The same picture again is set without the rise, so returning to the tab does not replay the
    // animation.
    if (employeeImage_->image() == image) {
        employeeImage_->setImage(image);
        return;
    }
    ui::View::beginAnimations(kMenuAnimationName);
    ui::View::setAnimationDuration(kPictureAnimationDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    riseEmployeePicture(image);
    ui::View::commitAnimations();
}

// Must be called between beginAnimations and commitAnimations, as both callers do: only the last
// frame change is meant to be animated.
void SubMenuController::riseEmployeePicture(const gfx::ImageRef& image)
{
    const auto size = employeeImage_->frame().size;
    // Jumps down by its own height first: a view 300 high starts at y 300 and then rises to the
    // background's frame.
    ui::View::performWithoutAnimation([&] { employeeImage_->setFrame({0, size.height, size.width, size.height}); });
    employeeImage_->setImage(image);
    employeeImage_->setFrame(backgroundImage_->frame());
}

void SubMenuController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                     const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null instead of throwing when the user info holds another
    // type, so such answers are ignored, as are those without an image.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    ui::View::beginAnimations(kMenuAnimationName);
    ui::View::setAnimationDuration(kPictureAnimationDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    if (*tag == kBackgroundUserInfo) {
        // Drops to almost transparent outside the animation, so that the step back to 1 shows as a
        // fade-in of the new picture.
        ui::View::performWithoutAnimation([&] { backgroundImage_->setAlpha(0.1); });
        backgroundImage_->setImage(image);
        backgroundImage_->setAlpha(1);
    } else if (*tag == kEmployeeUserInfo) {
        riseEmployeePicture(image);
    }
    ui::View::commitAnimations();
}
