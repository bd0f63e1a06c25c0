/*
 * Fills a column of buttons from a fixed table of entries and turns a tap back into the entry to
 * open. When reputation is off, fillButtons skips its entry and sectionChanged makes up for the
 * gap, so the two must follow the same rule. The club's background and logo are asked for when the
 * view loads and again when the franchise changes; a picture that isn't there at once comes in
 * through imageManager, which tells the two apart by the tag sent with the request.
 */
#include "screens/framework/MoreController.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/GameKitHelper.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/framework/Navigator.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Entry {
    const char* section;
    const char* title;
    const char* image;
};

// The order is a contract: an entry's index here is the number openEntry switches on, and the
// reputation row must stay at kReputationEntry. Moving or inserting a row means changing both, and
// kEntryCount with them.
constexpr Entry kEntries[MoreController::kEntryCount] = {
    {"seccion", "ranking", "more_ranking.jpg"},      {"seccion", "ficha_equipo", "more_team.jpg"},
    {"seccion", "reputacion", "more_reputation.jpg"}, {"seccion", "tabla_puntos", "more_points.jpg"},
    {"seccion", "mi_cuenta", "more_myaccount.jpg"},  {"comun", "premios", "more_awards.jpg"},
    {"seccion", "periodico", "more_news.jpg"},       {"seccion", "mensajes", "more_mensajes.jpg"},
    {"seccion", "ayuda", "more_help.jpg"},           {"seccion", "soporte_foro", "more_support.jpg"},
};

// The help view's help section and the support form's forum section.
constexpr int kMyAccountSection = 0;
constexpr int kHelpSection = 5;
constexpr int kSupportSection = 4;

// `pattern` must hold exactly one %d. A name longer than 95 characters would be cut short, not
// overflow the buffer.
std::string clubImageName(const char* pattern, int idTeam)
{
    char name[96];
    std::snprintf(name, sizeof name, pattern, idTeam);
    return name;
}

} // namespace

std::string MoreController::getControllerName() const { return I18nManager::getTextWithSection("seccion", "mas"); }

bool MoreController::reputationActive() { return AppConfigManager::sharedManager().config_reputacion_activa() != 0; }

void MoreController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("backgroundImage", backgroundImage_);
    nib.outlet("imgLogo", imgLogo_);
    nib.outlet("scrollView", scrollView_);
    nib.outletCollection("arrayButtons", arrayButtons_);
    auto self = base::weakSelf(this);
    nib.action("sectionChanged", [self](ui::Control& sender) {
        if (auto controller = self.lock())
            controller->sectionChanged(sender);
    });
}

void MoreController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    addTabSwitchingSwipes();
    auto self = base::weakSelf(this);
    franchiseChanged_ = base::NotificationCenter::defaultCenter().observe(
        kFranchiseChangedValue,
        base::bindWeak(self, [](MoreController& controller, const base::Notification&) { controller.changeCustomImages(); }));
    setShowAd(true);
    navigationItem()->setPrompt(" ");

    // The buttons and image views used from here on come from bindOutlets, so the outlets must be
    // bound before this runs.
    fillButtons();
    changeCustomImages();
    if (auto header = HeaderView::getMasterHeaderView())
        header->hideBackButtonAnimated(true);
}

void MoreController::fillButtons()
{
    const bool reputation = reputationActive();
    // Counts buttons used, not entries, so it falls one behind `entry` once reputation is skipped:
    // the points table, entry 3, then lands on button 2.
    buttonIndex_ = 0;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        if (entry == kReputationEntry && !reputation)
            continue;
        // An interface file with fewer buttons than entries shows just the first ones.
        if (buttonIndex_ >= int(arrayButtons_.size()))
            break;
        const auto& button = arrayButtons_[buttonIndex_++];
        button->setTitle(I18nManager::getTextWithSection(kEntries[entry].section, kEntries[entry].title));
        button->setImage(gfx::Image::named(kEntries[entry].image));
    }
    // Nine entries leave the tenth button without content. The size test matters: in a shorter
    // column the last button may carry an entry of its own. The removed button stays in
    // arrayButtons_, so the positions of the others don't change.
    if (!reputation && arrayButtons_.size() == kEntryCount)
        arrayButtons_.back()->removeFromSuperview();

    // The height follows the number of entries, not of buttons. With a step of 100 it is 10 * 100
    // + 6 = 1006, or 906 without reputation.
    const int shown = reputation ? kEntryCount : kEntryCount - 1;
    scrollView_->setContentSize({scrollView_->frame().width(), shown * buttonStep() + kBottomMargin});
}

double MoreController::buttonStep() const
{
    // One button's height with its gap, as the interface file stacks them.
    if (arrayButtons_.size() < 2)
        return arrayButtons_.empty() ? 0 : arrayButtons_.front()->frame().height();
    // Takes the distance between the first two tops as the step for the whole column, so the
    // buttons must be evenly stacked and in order in the outlet collection. Tops at 10 and 110
    // give 100.
    return arrayButtons_[1]->frame().y() - arrayButtons_[0]->frame().y();
}

void MoreController::sectionChanged(ui::Control& sender)
{
    int position = -1;
    for (int k = 0; k < int(arrayButtons_.size()); ++k) {
        // The sender is recognised by address. The loop runs on after a match so that the other
        // buttons lose their selection; a sender outside the column deselects them all and opens
        // nothing.
        const bool tapped = arrayButtons_[k].get() == &sender;
        arrayButtons_[k]->setSelected(tapped);
        if (tapped)
            position = k;
    }
    if (position < 0)
        return;
    // Positions 0 and 1 lie before the reputation entry and need no correction. Without
    // reputation, position 2 becomes entry 3 (points) and position 8 becomes entry 9 (support).
    openEntry(position > 1 && !reputationActive() ? position + 1 : position);
}

void MoreController::openEntry(int entry)
{
    // Takes an index into kEntries, not a button position; sectionChanged converts one to the
    // other first.
    switch (entry) {
    case 0:
        GameKitHelper::sharedGameKitHelper().verGameCenterwithCategory(
            AppConfigManager::sharedManager().configLeaderboardCategory().value_or(""));
        break;
    case 1: Navigator::shared().showOwnTechnicalToken(); break;
    case 2: Navigator::shared().showReputation(); break;
    case 3: Navigator::shared().showPoints(); break;
    case 4: Navigator::shared().showMyAccountView(kMyAccountSection); break;
    case 5: Navigator::shared().showPrizes(); break;
    case 6: NewsPaperView::make()->showAndLoadNews(); break;
    case 7: Navigator::shared().showMessages(false); break;
    case 8: Navigator::shared().showHelpView(kHelpSection); break;
    case 9: Navigator::shared().showZendeskView(kSupportSection); break;
    default: break;
    }
}

void MoreController::changeCustomImages()
{
    // Read anew on each call, so the run set off by a franchise change uses the team id of that
    // moment.
    const int idTeam = UserManager::sharedManager().idTeam();
    auto delegate = base::sharedSelf(this);
    const auto backgroundURL =
        AppConfigManager::CDNBaseURLWithImageName(clubImageName("personalizada.menu_background_%d.jpg", idTeam));
    if (backgroundURL) {
        // An image returned here is set straight away; on null the current background stays until
        // imageManager brings one. The tag is wrapped in a std::string because imageManager casts
        // to exactly that type, and a plain const char* would not match.
        if (auto image = VSMImageManager::imageWithURL(*backgroundURL, delegate, std::string(kBackgroundUserInfo), true);
            image)
            backgroundImage_->setImage(image);
    }
    const auto logoURL =
        AppConfigManager::CDNBaseURLWithImageName(clubImageName("personalizada.brightness_logo_%d.png", idTeam));
    // Without an address the logo is cleared, whereas a missing background address leaves the old
    // background in place.
    if (!logoURL) {
        imgLogo_->setImage(nullptr);
        return;
    }
    if (auto image = VSMImageManager::imageWithURL(*logoURL, delegate, std::string(kLogoUserInfo), true);
        image)
        imgLogo_->setImage(image);
}

void MoreController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                  const std::any& userInfo)
{
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a foreign tag is ignored, as is a null image.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    if (*tag == kBackgroundUserInfo)
        backgroundImage_->setImage(image);
    else if (*tag == kLogoUserInfo)
        imgLogo_->setImage(image);
}

// Appearing takes 50 from the scroll view's height and disappearing gives it back, so the height
// is restored only if the two calls come in pairs.
void MoreController::adViewDidAppear() { growHeightForBanner(scrollView_, -kBannerHeight); }

void MoreController::adViewDidDisappear() { growHeightForBanner(scrollView_, kBannerHeight); }
