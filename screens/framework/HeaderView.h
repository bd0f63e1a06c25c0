#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Font.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// What a screen hears of the header's back and action buttons. Both
// optional: a screen without btnBackTapped leaves the default back.
class HeaderViewDelegate {
public:
    virtual ~HeaderViewDelegate() = default;
    // Whether the screen takes the back tap (then btnBackTapped runs).
    virtual bool respondsToBtnBackTapped() const { return false; }
    virtual void btnBackTapped() {}
    virtual void btnActionTapped() {}
};

// The bar at the top of every screen: cash, shields, level with its
// experience bar, attack, defence, energy with its maximum and the countdown
// to the next energy point, and three club pictures. Each change of cash,
// shields, attack, defence or energy floats a short label with the gain or
// loss. Two live for the process (the full header "HeaderFullView" and the
// small "HeaderView"); the small one is the master: screens reach it through
// getMasterHeaderView and only it adds an energy point every minute while
// energy is below its maximum. The user values are observed and shown on a
// later pass of the main loop, after the code that changed them returned.
// Main thread.
class HeaderView : public ui::View,
                   public VSMCountdownTimerLabelDelegate,
                   public VSMImageManagerDelgate,
                   public ui::ViewAnimationDelegate {
public:
    static constexpr const char* kFloatingLabelAnimation = "animatedLabel";
    static constexpr const char* kProgressAnimation = "animateProgress";
    static constexpr double kButtonAnimationDuration = 0.3;
    static constexpr double kFloatingLabelDuration = 1.0;
    static constexpr double kFloatingLabelDistance = 40;
    // Seconds between two energy points.
    static constexpr int kEnergySeconds = 60;
    static constexpr int kCountdownFormat = 7;

    HeaderView();

    // The application delegate's small header, or null.
    static std::shared_ptr<HeaderView> getMasterHeaderView();

    void showBackButtonAnimated(bool animated);
    void showBackButtonAnimated(bool animated, std::weak_ptr<HeaderViewDelegate> delegate);
    void hideBackButtonAnimated(bool animated);
    // While the button is hidden (alpha below 1): the delegate, the picture
    // and the button. While shown: only the picture changes.
    void showActionButtonAnimated(bool animated, const std::string& imageName,
                                  std::weak_ptr<HeaderViewDelegate> delegate);
    void hideActionButtonAnimated(bool animated);
    std::shared_ptr<HeaderViewDelegate> headerDelegate() const { return headerDelegate_.lock(); }
    void setHeaderDelegate(std::weak_ptr<HeaderViewDelegate> delegate) { headerDelegate_ = std::move(delegate); }
    // Clears the delegate and goes back one screen through the tab bar.
    void goBack();
    void goBackNoAnimated();
    void showControllerName(const std::string& name);
    // The line-up screen shows totals not yet saved.
    void setIsDisplayingProvisionalValues(bool provisional);
    // The three club pictures for the user's club.
    void changeCustomImages();
    void reportarPuntuacionGameCenter();

    // ---- the buttons' actions
    void btnBackTappedAction();
    void btnActionTappedAction();
    void budgetTapped();
    void shieldsTapped();
    void partnersTapped();
    void energyTapped();
    void showShop();
    void myTeamshieldTapped();

    // ---- filling
    void fillStaticTexts();
    void fillDinamicData();
    void budgetChanged();
    void shieldsChanged();
    void updateProgress();
    void updateLevel();
    void updateAttack();
    void updateDefence();
    void updateEnergy();
    void updateMaxEnergy();
    void updateTimerLabel();
    // The master header's energy point (see the class comment).
    void refreshTimer();
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    // A label floating `amount` over `frame` (nothing while the challenge
    // animation shows).
    void makeAnimatedLabelWithAmount(std::int32_t amount, const gfx::Rect& frame);

    void animationDidStop(const std::string& name, bool finished, void* context) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;
    bool setNibProperty(const std::string& name, const Json& value) override;

    bool backButtonHidden() const { return backButtonHidden_; }
    const std::shared_ptr<ui::Label>& lblBudget() const { return lblBudget_; }
    const std::shared_ptr<ui::Label>& lblExperience() const { return lblExperience_; }
    const std::shared_ptr<ui::Label>& lblExperienceNextLevel() const { return lblExperienceNextLevel_; }
    const std::shared_ptr<ui::Label>& lblLevel() const { return lblLevel_; }
    const std::shared_ptr<ui::Label>& lblAmountShields() const { return lblAmountShields_; }
    const std::shared_ptr<ui::Label>& lblEnergy() const { return lblEnergy_; }
    const std::shared_ptr<ui::Label>& lblTotalEnergy() const { return lblTotalEnergy_; }
    const std::shared_ptr<ui::Label>& txtLevel() const { return txtLevel_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblCurrentController() const { return lblCurrentController_; }
    const std::shared_ptr<ui::Button>& btnBack() const { return btnBack_; }
    const std::shared_ptr<ui::Button>& btnAction() const { return btnAction_; }
    const std::shared_ptr<ui::Button>& btnEnergy() const { return btnEnergy_; }
    const std::shared_ptr<ui::Button>& btnShieldP() const { return btnShieldP_; }
    const std::shared_ptr<ui::Button>& btnTeamShieldP() const { return btnTeamShieldP_; }
    const std::shared_ptr<ui::ImageView>& imgHeaderBackP() const { return imgHeaderBackP_; }
    const std::shared_ptr<ui::ImageView>& progressBarImg() const { return progressBarImg_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& energyTimerLabel() const { return energyTimerLabel_; }
    // The floating labels on the header now, oldest first.
    std::vector<std::shared_ptr<ui::Label>> floatingLabels() const;

private:
    bool isMaster() const;
    // Runs `handler` on a later pass of the main loop, if this header is
    // still there then.
    void later(void (HeaderView::*handler)());
    void observe(const char* key, void (HeaderView::*handler)());
    // One balance: its label, remembered value and whether it floats.
    bool balanceChanged(int value, std::int32_t& last, const std::shared_ptr<ui::Label>& label);
    void setProgressWidth(bool animated, double duration);
    void setBudgetColour(int budget);
    void setButtonAlpha(const std::shared_ptr<ui::Button>& button, double alpha, bool animated, const char* name);
    void openStore(int buyType);
    // Null clears the picture.
    void setClubPicture(const std::string& userInfo, const gfx::ImageRef& image);
    void startEnergyCountdown(int seconds);

    std::shared_ptr<ui::Label> lblBudget_;
    std::shared_ptr<ui::Label> lblExperience_;
    std::shared_ptr<ui::Label> lblExperienceNextLevel_;
    std::shared_ptr<ui::Label> lblLevel_;
    std::shared_ptr<ui::Label> lblAmountShields_;
    std::shared_ptr<ui::Label> lblEnergy_;
    std::shared_ptr<ui::Label> lblTotalEnergy_;
    std::shared_ptr<ui::Label> txtLevel_;
    std::shared_ptr<ui::Button> btnBack_;
    std::shared_ptr<ui::Button> btnAction_;
    std::shared_ptr<ui::View> progressLevel_;
    std::shared_ptr<ui::Label> lblAttack_;
    std::shared_ptr<ui::Label> lblDefense_;
    std::shared_ptr<ui::Label> lblCurrentController_;
    std::shared_ptr<ui::Button> btnEnergy_;
    std::shared_ptr<ui::Button> btnShieldP_;
    std::shared_ptr<ui::Button> btnTeamShieldP_;
    std::shared_ptr<ui::ImageView> imgHeaderBackP_;
    std::shared_ptr<ui::ImageView> progressBarImg_;
    std::shared_ptr<VSMCountdownTimerLabel> energyTimerLabel_;
    // The floating labels' font, and whether each is cut to its text's size
    // (a phone's) or keeps the balance's frame, from the interface file.
    gfx::Font floatingLabelFont_ = gfx::Font::boldSystemFont(11);
    bool floatingLabelFitsText_ = true;
    std::weak_ptr<HeaderViewDelegate> headerDelegate_;

    std::int32_t lastBudget_ = 0;
    std::int32_t lastShields_ = 0;
    std::int32_t lastEnergy_ = 0;
    std::int32_t lastAttack_ = 0;
    std::int32_t lastDefence_ = 0;
    bool backButtonHidden_ = false;

    std::vector<base::Subscription> observations_;
    base::Subscription franchiseChanged_;
};
