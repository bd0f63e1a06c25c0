/*
 * Declares one slot of the improvement screen, a view that also receives pictures, countdown ends,
 * answers to its question and touches on its card. The owner takes a slot from make(), sets itself
 * as delegate, places the slot and then fills it with a footballer or null. The order matters
 * because filling may already report to the delegate. The outlets are null until the interface
 * file is bound, and the fill methods rely on them.
 */
#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/squad/FootballerCardTouchReceiver.h"
#include "screens/squad/ImprovementViewProtocol.h"

#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballerCardView;
class KLProgressBar;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One improvement slot (interface file "ImprovementView"): empty, an
// invitation to pick a footballer; used, the footballer's small card with a
// loader, the time left on an improvement bar with the finish-now price, and
// the finish-now button. Main thread only.
class ImprovementView : public ui::View,
                        public VSMImageManagerDelgate,
                        public VSMCountdownTimerLabelDelegate,
                        public AskUserDelegate,
                        public FootballerCardTouchReceiver {
public:
    static constexpr const char* kNibName = "ImprovementView";
    // Tag sent with the button picture's request and matched when the picture arrives.
    static constexpr const char* kButtonUserInfo = "button";
    // userSaidYes receives no type and needs none: this is the one question a slot asks.
    static constexpr int kFinishAskType = 7;
    static constexpr int kLoaderFrames = 24;
    static constexpr double kLoaderDuration = 1.8;

    static std::shared_ptr<ImprovementView> make();

    void fillViewWithFootballer(const std::shared_ptr<Footballer>& footballer);
    // The footballer must not be null; fillViewWithFootballer checks this before calling.
    void configurePlayerImprovementView(const std::shared_ptr<Footballer>& footballer);
    // Zero or less means finished: the bar is stopped and cleared, the button disabled and the
    // delegate told.
    void setPlayerTrainingTimer(int secondsLeft);

    // Actions of the interface file.
    void selectFootballerTapped();
    // Asks for confirmation; userSaidYes passes the request on to the screen.
    void terminatePlayer();

    void userSaidYes() override;
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) override;
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // Null marks a free slot, which is how the controller finds a place for each improving
    // footballer.
    std::shared_ptr<Footballer> footballer() const;
    std::weak_ptr<ImprovementViewProtocol> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImprovementViewProtocol> delegate) { delegate_ = std::move(delegate); }

    const std::vector<std::shared_ptr<ui::View>>& arrayEmptyCell() const { return arrayEmptyCell_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayFullCell() const { return arrayFullCell_; }
    const std::shared_ptr<ui::Label>& txtSelectFootballer() const { return txtSelectFootballer_; }
    const std::shared_ptr<ui::View>& cardContainer() const { return cardContainer_; }
    const std::shared_ptr<FootballerCardView>& footballerCardView() const { return footballerCardView_; }
    const std::shared_ptr<KLProgressBar>& pTraining() const { return pTraining_; }
    const std::shared_ptr<ui::Button>& btnFinish() const { return btnFinish_; }
    const std::shared_ptr<ui::ImageView>& imgLoader() const { return imgLoader_; }

private:
    // The invitation to pick (empty) or the footballer's progress (used).
    void showUsed(bool used);

    std::vector<std::shared_ptr<ui::View>> arrayEmptyCell_, arrayFullCell_;
    std::shared_ptr<ui::Label> txtSelectFootballer_;
    std::shared_ptr<ui::View> cardContainer_;
    // Not an outlet: awakeFromNib creates it and puts it in cardContainer_.
    std::shared_ptr<FootballerCardView> footballerCardView_;
    // Serves as both the bar and the countdown label, and holds the price label.
    std::shared_ptr<KLProgressBar> pTraining_;
    std::shared_ptr<ui::Button> btnFinish_;
    std::shared_ptr<ui::ImageView> imgLoader_;
    // Weak because the screen owns its slots; a strong pointer would form a cycle.
    std::weak_ptr<ImprovementViewProtocol> delegate_;
};
