/*
 * Shows the player's figures, energy countdown and club pictures, and passes taps on to the
 * navigation, the shop and a delegate. Waking from the nib fills everything once and then
 * subscribes to UserManager. A change there queues a handler on the main loop, which reads the
 * current value again; for budget, shields, energy, attack and defence it also compares it with
 * the last one shown and floats the difference beside the label. Energy runs in a circle: when the
 * countdown ends, the master header raises the energy in UserManager, and that change comes back
 * through the same observers. The back and action buttons share one weakly held delegate.
 */
#include "screens/framework/HeaderView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/GameKitHelper.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/ScreenHost.h"
#include "screens/framework/Navigator.h"

#include <cmath>
#include <cstdio>

namespace {

std::string decimal(std::int64_t value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

using ui::outlets::setText;

// The format must hold exactly one %d for the team; a name beyond 127 characters is cut off. Team
// 7 with "personalizada.head_club_%d.png" gives "personalizada.head_club_7.png".
std::string clubPictureName(const char* format, int idTeam)
{
    char name[128];
    std::snprintf(name, sizeof name, format, idTeam);
    return name;
}

// A floating label's own tag among the header's subviews.
class FloatingLabel final : public ui::Label {
public:
    using ui::Label::Label;
};

} // namespace

HeaderView::HeaderView() = default;

std::shared_ptr<HeaderView> HeaderView::getMasterHeaderView() { return ScreenHost::shared().headerView(); }

// Several headers can exist at once, and this tells them apart by identity.
// coundtownTimerFinished() relies on it so that only one of them adds energy.
bool HeaderView::isMaster() const { return getMasterHeaderView().get() == this; }

// The plain outlets are used without a null check, so both nibs must supply them. An optional one
// can stay null, and code that calls it directly has to test it first.
void HeaderView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("lblBudget", lblBudget_);
    nib.outlet("lblAmountShields", lblAmountShields_);
    nib.outlet("lblEnergy", lblEnergy_);
    nib.outlet("lblTotalEnergy", lblTotalEnergy_);
    nib.outlet("btnBack", btnBack_);
    nib.outlet("btnAction", btnAction_);
    nib.outlet("btnEnergy", btnEnergy_);
    nib.outlet("btnShieldP", btnShieldP_);
    nib.outlet("imgHeaderBackP", imgHeaderBackP_);
    nib.outlet("energyTimerLabel", energyTimerLabel_);
    // The compact header (HeaderView) has no level, experience, attack and
    // defence parts and no team shield; the full one (HeaderFullView) has no
    // current-screen title.
    nib.optionalOutlet("lblExperience", lblExperience_);
    nib.optionalOutlet("lblExperienceNextLevel", lblExperienceNextLevel_);
    nib.optionalOutlet("lblLevel", lblLevel_);
    nib.optionalOutlet("txtLevel", txtLevel_);
    nib.optionalOutlet("progressLevel", progressLevel_);
    nib.optionalOutlet("lblAttack", lblAttack_);
    nib.optionalOutlet("lblDefense", lblDefense_);
    nib.optionalOutlet("lblCurrentController", lblCurrentController_);
    nib.optionalOutlet("btnTeamShieldP", btnTeamShieldP_);
    nib.optionalOutlet("progressBarImg", progressBarImg_);
    nib.action("btnBackTapped", [this] { btnBackTappedAction(); });
    nib.action("btnActionTapped", [this] { btnActionTappedAction(); });
    nib.action("budgetTapped", [this] { budgetTapped(); });
    nib.action("shieldsTapped", [this] { shieldsTapped(); });
    nib.action("partnersTapped", [this] { partnersTapped(); });
    nib.action("energyTapped", [this] { energyTapped(); });
    nib.action("showShop", [this] { showShop(); });
    nib.action("myTeamshieldTapped", [this] { myTeamshieldTapped(); });
}

void HeaderView::awakeFromNib()
{
    ui::View::awakeFromNib();
    fillStaticTexts();
    // Filling comes before observing: it stores the last shown values, so the first change is
    // measured against real figures and not against the initial ones.
    fillDinamicData();
    observe("budget", &HeaderView::budgetChanged);
    observe("shields", &HeaderView::shieldsChanged);
    observe("experience", &HeaderView::updateProgress);
    observe("nivel", &HeaderView::updateLevel);
    observe("energy", &HeaderView::updateEnergy);
    observe("maxEnergy", &HeaderView::updateMaxEnergy);
    observe("attack", &HeaderView::updateAttack);
    observe("defense", &HeaderView::updateDefence);
    observe("countdown", &HeaderView::updateTimerLabel);
    franchiseChanged_ = base::NotificationCenter::defaultCenter().observe(
        kFranchiseChangedValue,
        base::bindWeak(this, [](HeaderView& header, const base::Notification&) { header.changeCustomImages(); }));
}

// The handler sees the values as they are when it runs. If the budget goes from 100 to 150 to 120
// before that, the first handler floats +20 and the second finds nothing changed.
void HeaderView::later(void (HeaderView::*handler)())
{
    base::dispatchMain(base::bindWeak(this, handler));
}

// Bound weakly, so a subscription does not keep the header alive. The notified string is ignored
// because the handlers read UserManager themselves.
void HeaderView::observe(const char* key, void (HeaderView::*handler)())
{
    observations_.push_back(UserManager::sharedManager().observe(
        key, base::bindWeak(this, [handler](HeaderView& header, const std::string&) { header.later(handler); })));
}

// ---- filling

void HeaderView::fillStaticTexts() { setText(txtLevel_, I18nManager::getTextWithSection("cabecera_iphone", "nivel")); }

void HeaderView::setBudgetColour(int budget)
{
    // Zero still counts as white; only a debt is red.
    lblBudget_->setTextColor(budget < 0 ? gfx::Color::red() : gfx::Color::whiteColor());
}

void HeaderView::fillDinamicData()
{
    const auto& user = UserManager::sharedManager();
    lblBudget_->setText(decimal(user.budget()));
    setBudgetColour(user.budget());
    setText(lblExperience_, decimal(user.experience()));
    setText(lblExperienceNextLevel_, decimal(user.maxExpLevel()));
    setText(lblLevel_, "LVL. " + decimal(user.nivel()));
    lblAmountShields_->setText(decimal(user.shields()));
    lblEnergy_->setText(decimal(user.energy()));
    lblTotalEnergy_->setText(decimal(user.maxEnergy()));
    setText(lblAttack_, decimal(user.attack()));
    setText(lblDefense_, decimal(user.defense()));
    // The last values are set directly here, without balanceChanged(), so the first fill floats no
    // labels.
    lastBudget_ = user.budget();
    lastShields_ = user.shields();
    lastEnergy_ = user.energy();
    lastAttack_ = user.attack();
    lastDefence_ = user.defense();
    // Only the bar is drawn. Calling updateProgress() here would also send a score to the
    // leaderboard whenever a header is loaded.
    setProgressWidth(true, 0.5);
    changeCustomImages();
    updateTimerLabel();
}

// Returns false when nothing changed, so the caller can stop. The caller must update its last
// value after this call, since the difference is taken from it: 350 after 500 floats -150. Without
// a label the change still counts but nothing floats.
bool HeaderView::balanceChanged(int value, std::int32_t& last, const std::shared_ptr<ui::Label>& label)
{
    if (value == last)
        return false;
    if (label)
        makeAnimatedLabelWithAmount(value - last, label->frame());
    return true;
}

void HeaderView::budgetChanged()
{
    const int budget = UserManager::sharedManager().budget();
    if (!balanceChanged(budget, lastBudget_, lblBudget_))
        return;
    // The colour is set along with the text because the change may have crossed zero.
    setBudgetColour(budget);
    lblBudget_->setText(decimal(budget));
    lastBudget_ = budget;
}

void HeaderView::shieldsChanged()
{
    const int shields = UserManager::sharedManager().shields();
    if (!balanceChanged(shields, lastShields_, lblAmountShields_))
        return;
    lblAmountShields_->setText(decimal(shields));
    lastShields_ = shields;
}

// In the compact header there is no attack label, yet the last value is still kept in step.
// Defence works the same way.
void HeaderView::updateAttack()
{
    const int attack = UserManager::sharedManager().attack();
    if (!balanceChanged(attack, lastAttack_, lblAttack_))
        return;
    setText(lblAttack_, decimal(attack));
    lastAttack_ = attack;
}

void HeaderView::updateDefence()
{
    const int defence = UserManager::sharedManager().defense();
    if (!balanceChanged(defence, lastDefence_, lblDefense_))
        return;
    setText(lblDefense_, decimal(defence));
    lastDefence_ = defence;
}

void HeaderView::updateEnergy()
{
    // Every energy change counts, +60 as much as any other.
    const int energy = UserManager::sharedManager().energy();
    if (!balanceChanged(energy, lastEnergy_, lblEnergy_))
        return;
    lblEnergy_->setText(decimal(energy));
    lastEnergy_ = energy;
    // A changed energy also restarts the countdown from the value stored in UserManager.
    updateTimerLabel();
}

// The maximum and the level are simply rewritten; they keep no last value and float no difference.
void HeaderView::updateMaxEnergy() { lblTotalEnergy_->setText(decimal(UserManager::sharedManager().maxEnergy())); }

void HeaderView::updateLevel() { setText(lblLevel_, "LVL. " + decimal(UserManager::sharedManager().nivel())); }

// Sizes the bar to the share of the current level already gained. With a minimum of 100, a maximum
// of 300 and an experience of 150 the fraction is 0.25, so a track 200 wide gets a bar of 50. A
// header without the bar or its track is left alone.
void HeaderView::setProgressWidth(bool animated, double duration)
{
    if (!progressBarImg_ || !progressLevel_)
        return;
    const auto& user = UserManager::sharedManager();
    float fraction = 0;
    // Handled apart because the division below would be by zero.
    if (user.maxExpLevel() == user.minExpLevel()) {
        // No range to measure in: reached or not.
        fraction = user.experience() >= user.maxExpLevel() ? 1.0f : 0.0f;
    } else {
        fraction = float(user.experience() - user.minExpLevel()) / float(user.maxExpLevel() - user.minExpLevel());
        if (std::isnan(fraction))
            fraction = 0;
    }
    // The bar fills the track under it.
    const double full = progressLevel_->frame().width();
    double width = fraction * full;
    // At the very start of a level, or below it, a sliver one point wide remains.
    if (width <= 0)
        width = 1;
    // Only the frame set between begin and commit is animated. The header is told when it ends,
    // but animationDidStop() ignores this animation's name.
    if (animated) {
        ui::View::beginAnimations(kProgressAnimation);
        ui::View::setAnimationDuration(duration);
        ui::View::setAnimationDelegate(base::sharedSelf(this));
    }
    progressBarImg_->setImage(gfx::Image::named("head_exp_bar.png"));
    const auto frame = progressBarImg_->frame();
    progressBarImg_->setFrame({frame.x(), frame.y(), width, frame.height()});
    if (animated)
        ui::View::commitAnimations();
}

// Every change of experience is also offered to the leaderboard; GameKitHelper drops it unless the
// player is signed in. Without a configured category an empty one is passed.
void HeaderView::updateProgress()
{
    setProgressWidth(true, 0.3);
    const int experience = UserManager::sharedManager().experience();
    setText(lblExperience_, decimal(experience));
    GameKitHelper::sharedGameKitHelper().submitScore(
        experience, AppConfigManager::sharedManager().configLeaderboardCategory().value_or(""));
}

// Sends the current experience on request, without waiting for a change and without touching the
// bar or label.
void HeaderView::reportarPuntuacionGameCenter()
{
    GameKitHelper::sharedGameKitHelper().reportScore(
        UserManager::sharedManager().experience(),
        AppConfigManager::sharedManager().configLeaderboardCategory().value_or(""));
}

// ---- floating labels

bool HeaderView::setNibProperty(const std::string& name, const Json& value)
{
    // The table is built once and shared by all headers. Names it does not apply are passed on to
    // the base view.
    static const ui::NibProperties<HeaderView> properties{
        {"floatingLabelFont", ui::nib::field(&HeaderView::floatingLabelFont_, ui::nib::font)},
        {"floatingLabelFitsText", ui::nib::field(&HeaderView::floatingLabelFitsText_, ui::nib::boolean)},
    };
    return properties.apply(*this, name, value) || ui::View::setNibProperty(name, value);
}

// A gain is green, starts below the figure and rises to it; a loss is red, starts at the figure
// and sinks by kFloatingLabelDistance. The start is the label's own frame and the finish is kept
// in `end`.
void HeaderView::makeAnimatedLabelWithAmount(std::int32_t amount, const gfx::Rect& frame)
{
    // Only the floating label is skipped during that animation. The caller still updates the
    // figure and its last value, so the difference is not shown afterwards either.
    if (UserManager::sharedManager().isChallengeAnmationShowing())
        return;
    auto label = std::make_shared<FloatingLabel>(frame);
    const gfx::Rect lower{frame.x(), frame.y() + kFloatingLabelDistance, frame.width(), frame.height()};
    gfx::Rect end = frame;
    if (amount < 0) {
        label->setTextColor(gfx::Color::red());
        label->setText(decimal(amount));
        end = lower;
    } else {
        label->setTextColor(gfx::Color::rgb255(0, 200, 0));
        label->setText(std::string("+").append(decimal(amount)));
        label->setFrame(lower);
    }
    label->setFont(floatingLabelFont_);
    // The font has to be set before this measurement. The original corner is put back after
    // sizeToFit(), and the end frame takes the same size, so the label only moves and does not
    // stretch on the way.
    if (floatingLabelFitsText_) {
        const auto origin = label->frame().origin;
        label->sizeToFit();
        const auto size = label->frame().size;
        label->setFrame({origin.x, origin.y, size.width, size.height});
        const auto endOrigin = end.origin;
        end = {endOrigin.x, endOrigin.y, size.width, size.height};
        label->setClipsToBounds(true);
    }
    label->setBackgroundColor(gfx::Color::clear());
    addSubview(label);
    // The label's address travels as the context, so that animationDidStop() can find this label
    // among several floating at once. The header's subviews keep it alive meanwhile.
    ui::View::beginAnimations(kFloatingLabelAnimation, label.get());
    ui::View::setAnimationDuration(kFloatingLabelDuration);
    ui::View::setAnimationDelegate(base::sharedSelf(this));
    label->setFrame(end);
    ui::View::commitAnimations();
}

// Removes the label even when its animation was cut short, so none stays behind. The context is
// only compared with the subviews' addresses and never dereferenced.
void HeaderView::animationDidStop(const std::string& name, bool /*finished*/, void* context)
{
    if (name != kFloatingLabelAnimation || !context)
        return;
    // Works on a copy of the list, because removing a view changes the header's own.
    const auto views = subviews();
    for (const auto& view : views)
        if (view.get() == context)
            view->removeFromSuperview();
}

std::vector<std::shared_ptr<ui::Label>> HeaderView::floatingLabels() const
{
    std::vector<std::shared_ptr<ui::Label>> labels;
    // The private type separates floating labels from the labels that came with the nib.
    for (const auto& view : subviews())
        if (auto label = std::dynamic_pointer_cast<FloatingLabel>(view))
            labels.push_back(label);
    return labels;
}

// ---- energy

void HeaderView::startEnergyCountdown(int seconds)
{
    // The header is the timer's delegate, so the end of the count comes back to
    // coundtownTimerFinished().
    energyTimerLabel_->startCountdownWithDelegate(base::sharedSelf(this),
                                                  seconds, kCountdownFormat);
}

// A stored countdown of 0 means that none is running, so a full interval is started; any other
// value is resumed. Nothing is written to UserManager here, so the observers that call this cannot
// set each other off in a loop.
void HeaderView::updateTimerLabel()
{
    const int countdown = UserManager::sharedManager().countdown();
    startEnergyCountdown(countdown == 0 ? kEnergySeconds : countdown);
}

// Every header runs its own countdown. If each of them added energy, one interval would give
// several points.
void HeaderView::coundtownTimerFinished(VSMCountdownTimerLabel& /*label*/)
{
    if (isMaster())
        refreshTimer();
}

void HeaderView::refreshTimer()
{
    auto& user = UserManager::sharedManager();
    // At the maximum nothing more is gained and the timer stops. A later change of energy starts
    // it again through updateEnergy().
    if (user.energy() >= user.maxEnergy()) {
        energyTimerLabel_->stopTimer();
        return;
    }
    // Stores a full interval along with the new point, because the queued updateEnergy() restarts
    // the count from the stored value. With 8 of 10 this makes 9, floats +1 and counts again.
    user.setCountdown(kEnergySeconds);
    user.setEnergy(user.energy() + 1);
    startEnergyCountdown(kEnergySeconds);
}

// ---- pictures

void HeaderView::changeCustomImages()
{
    // Runs at the first fill and on each franchise change, since the picture names contain the
    // team's number. The image manager gets a weak pointer, so a late picture does not keep the
    // header alive.
    const int idTeam = UserManager::sharedManager().idTeam();
    std::weak_ptr<VSMImageManagerDelgate> self = base::weakSelf(this);
    struct Picture {
        const char* format;
        const char* userInfo;
    };
    for (const Picture picture : {Picture{"personalizada.head_shield_%d.png", "btnShield"},
                                  Picture{"personalizada.head_club_%d.png", "imgTeamShield"},
                                  Picture{"personalizada.head_%d.png", "imgHeader"}}) {
        const auto url = AppConfigManager::CDNBaseURLWithImageName(clubPictureName(picture.format, idTeam));
        if (!url) {
            // Without an address the old club's picture is cleared instead of being left standing.
            setClubPicture(picture.userInfo, nullptr);
            continue;
        }
        // An image returned here is set at once; otherwise the current picture stays until
        // imageManager() brings the new one. The tag must be passed as a std::string, because that
        // is the exact type imageManager() casts back to.
        if (auto image = VSMImageManager::imageWithURL(*url, self, std::string(picture.userInfo), true))
            setClubPicture(picture.userInfo, image);
    }
}

// A null image clears the picture. An unknown tag, or the team shield in a header without that
// button, has no effect.
void HeaderView::setClubPicture(const std::string& userInfo, const gfx::ImageRef& image)
{
    // The buttons' pictures fill them whatever the picture's own size.
    if (userInfo == "btnShield")
        btnShieldP_->setBackgroundImage(image);
    else if (userInfo == "imgTeamShield" && btnTeamShieldP_)
        btnTeamShieldP_->setBackgroundImage(image);
    else if (userInfo == "imgHeader")
        imgHeaderBackP_->setImage(image);
}

void HeaderView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                              const std::any& userInfo)
{
    // The pointer form of any_cast gives null for a foreign type instead of throwing. A null image
    // is ignored too, so a delivery without a picture keeps the present one.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && image)
        setClubPicture(*tag, image);
}

// ---- back and action buttons

void HeaderView::setButtonAlpha(const std::shared_ptr<ui::Button>& button, double alpha, bool animated,
                                const char* name)
{
    if (!button)
        return;
    if (animated) {
        ui::View::beginAnimations(name);
        ui::View::setAnimationDuration(kButtonAnimationDuration);
    }
    button->setAlpha(alpha);
    if (animated)
        ui::View::commitAnimations();
}

// The button accepts taps from the start of the fade, not only at its end. The delegate set
// earlier stays in force.
void HeaderView::showBackButtonAnimated(bool animated)
{
    backButtonHidden_ = false;
    btnBack_->setEnabled(true);
    setButtonAlpha(btnBack_, 1, animated, "showBackButton");
}

void HeaderView::showBackButtonAnimated(bool animated, std::weak_ptr<HeaderViewDelegate> delegate)
{
    // This also changes who hears the action button, as both buttons use the same delegate.
    headerDelegate_ = std::move(delegate);
    showBackButtonAnimated(animated);
}

// Disabled at once, so a tap during the fade out does not go back a second time.
void HeaderView::hideBackButtonAnimated(bool animated)
{
    backButtonHidden_ = true;
    btnBack_->setEnabled(false);
    setButtonAlpha(btnBack_, 0, animated, "hideBackButton");
}

void HeaderView::showActionButtonAnimated(bool animated, const std::string& imageName,
                                          std::weak_ptr<HeaderViewDelegate> delegate)
{
    // A button already fully shown only changes its picture: the delegate passed in is not taken
    // over. Hiding first sets the alpha to 0, after which the next call installs the new delegate.
    if (btnAction_->alpha() >= 1) {
        btnAction_->setImage(gfx::Image::named(imageName));
        return;
    }
    headerDelegate_ = std::move(delegate);
    btnAction_->setEnabled(true);
    btnAction_->setImage(gfx::Image::named(imageName));
    setButtonAlpha(btnAction_, 1, animated, "showActionButton");
}

// Taps and picture go immediately, even when the alpha fades. The delegate is kept, since the back
// button may still need it.
void HeaderView::hideActionButtonAnimated(bool animated)
{
    btnAction_->setEnabled(false);
    btnAction_->setImage(nullptr);
    setButtonAlpha(btnAction_, 0, animated, "hideActionButton");
}

void HeaderView::goBack()
{
    // Cleared before navigating, so a delegate that is set while the tab bar goes back is not
    // wiped afterwards. Without a tab bar this is all that happens.
    headerDelegate_.reset();
    if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
        tabBar->goBackAnimated(true);
}

void HeaderView::goBackNoAnimated()
{
    headerDelegate_.reset();
    if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
        tabBar->goBackAnimated(false);
}

void HeaderView::showControllerName(const std::string& name) { setText(lblCurrentController_, name); }

// Marks attack and defence as provisional by the labels' highlighted look; the numbers do not
// change. The compact header has neither label.
void HeaderView::setIsDisplayingProvisionalValues(bool provisional)
{
    if (lblAttack_)
        lblAttack_->setHighlighted(provisional);
    if (lblDefense_)
        lblDefense_->setHighlighted(provisional);
}

// A delegate that answers for the back button replaces the default entirely, so it must call
// goBack() itself if the screen should close. With no delegate, or one that declines, the header
// goes back.
void HeaderView::btnBackTappedAction()
{
    auto delegate = headerDelegate();
    if (delegate && delegate->respondsToBtnBackTapped())
        delegate->btnBackTapped();
    else
        goBack();
}

// Unlike the back button this has no default; without a delegate the tap does nothing.
void HeaderView::btnActionTappedAction()
{
    if (auto delegate = headerDelegate())
        delegate->btnActionTapped();
}

// ---- stores and sheets

void HeaderView::openStore(int buyType)
{
    // While the products are still being fetched the user gets a waiting message and the sheet
    // does not open; the tap is not remembered.
    if (StoreKitManager::sharedStoreKitManager().isFetchingProducts()) {
        ErrorMessageOverlay::make()->showWithType(
            1, I18nManager::getTextWithSection("shieldcash", "msg_wait_retrieving_products"));
        return;
    }
    Navigator::shared().showBuyShieldsOverlay(buyType);
}

void HeaderView::budgetTapped() { openStore(Navigator::kBuyCash); }

// Opens the same sheet as the budget with another buy type. The shop entries below go straight to
// the Navigator, without the check for products being fetched.
void HeaderView::shieldsTapped() { openStore(Navigator::kBuyShields); }

void HeaderView::partnersTapped() { Navigator::shared().showShopViewSearchingItem(Navigator::kPartnersShopItem); }

void HeaderView::energyTapped() { Navigator::shared().showShopView(); }

void HeaderView::showShop() { Navigator::shared().showShopView(); }

void HeaderView::myTeamshieldTapped() { Navigator::shared().showOwnTechnicalToken(); }
