#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/squad/FootballerCardTouchReceiver.h"
#include "screens/squad/records/VSMProgressBarDelegate.h"

#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballerCardView;
class KLProgressBar;
class TrainingCellProtocol;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One training slot, a row of the training screen (interface file
// "TrainingCell"): an empty slot invites a pick; a used one shows the
// footballer's small card, his training countdown on a training bar with
// the fitness he is reaching and the finish-now price, and the finish-now
// and take-out buttons. The slot asks its questions itself and hands the
// decisions to the table's delegate when it is a TrainingCellProtocol.
// Main thread only.
class TrainingCell : public ui::TableViewCell,
                     public VSMImageManagerDelgate,
                     public VSMCountdownTimerLabelDelegate,
                     public AskUserDelegate,
                     public VSMProgressBarDelegate,
                     public FootballerCardTouchReceiver {
public:
    static constexpr const char* kNibName = "TrainingCell";
    static constexpr const char* kIdentifier = "TrainingCell";
    static constexpr const char* kBackgroundUserInfo = "cell_back";
    static constexpr const char* kButtonUserInfo = "button";
    static constexpr int kFinishAskType = 7;
    static constexpr int kRemoveAskType = 10;
    static constexpr double kFinishAnimationDuration = 1.5;
    static constexpr double kSweepDuration = 1.0;

    // A new slot from its interface file.
    static std::shared_ptr<TrainingCell> make();

    // The bar's full time in seconds for a training speed in fitness points
    // a minute (single precision, truncated): 0, no bar, for a speed that is
    // not a positive finite number or that leaves less than a second.
    static int trainingFullTime(float speed);
    // The take-out question's text reference for a fitness; empty when the
    // footballer is taken out without a question.
    static std::string removalQuestionReference(int fitness);

    // Fills the slot with a footballer in training (animated: the refill
    // after a finish-now), or empties it.
    void fillCellWithFootballer(const std::shared_ptr<Footballer>& footballer, bool animated);
    void configurePlayerTrainingView(const std::shared_ptr<Footballer>& footballer);
    void setPlayerTrainingTimer(int secondsLeft);
    void forzeAnimationFinished();

    // Actions of the interface file.
    void selectFootballerTapped();
    void terminatePlayer();
    void removePlayer();

    void userSaidYes() override;
    void userSaidNo() override;
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) override;
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void viewNeedsToUpdate(const std::shared_ptr<Footballer>& footballer) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // The slot's footballer (its card's), or null.
    std::shared_ptr<Footballer> footballer() const;
    bool removePlayerAsked() const { return removePlayer_; }
    bool finishPlayerAsked() const { return finishPlayer_; }
    bool animateProgressBar() const { return animateProgressBar_; }

    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayEmptyCell() const { return arrayEmptyCell_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayFullCell() const { return arrayFullCell_; }
    const std::shared_ptr<ui::Label>& txtSelectFootballer() const { return txtSelectFootballer_; }
    const std::shared_ptr<ui::Label>& txtTraining() const { return txtTraining_; }
    const std::shared_ptr<ui::View>& cardContainer() const { return cardContainer_; }
    const std::shared_ptr<FootballerCardView>& footballerCardView() const { return footballerCardView_; }
    const std::shared_ptr<KLProgressBar>& pTraining() const { return pTraining_; }
    const std::shared_ptr<ui::Button>& btnQuit() const { return btnQuit_; }
    const std::shared_ptr<ui::Button>& btnFinish() const { return btnFinish_; }

private:
    // The table's delegate when it is the training screen.
    std::shared_ptr<TrainingCellProtocol> screen() const;
    // The bar's full width: its track's, as the slot's file draws it.
    int fullWidth() const { return int(fullWidth_); }
    void setBarWidth(double width);
    void showComplete();
    void playFinishAnimation();
    void ask(int askType, const std::string& message);
    void loadImage(const std::string& name, const char* userInfo);
    void applyImage(const std::string& userInfo, const gfx::ImageRef& image);

    std::shared_ptr<ui::ImageView> imgBackground_;
    std::vector<std::shared_ptr<ui::View>> arrayEmptyCell_, arrayFullCell_;
    std::shared_ptr<ui::Label> txtSelectFootballer_, txtTraining_;
    std::shared_ptr<ui::View> cardContainer_;
    std::shared_ptr<FootballerCardView> footballerCardView_;
    std::shared_ptr<KLProgressBar> pTraining_;
    std::shared_ptr<ui::Button> btnQuit_, btnFinish_;
    bool removePlayer_ = false;
    bool finishPlayer_ = false;
    bool animateProgressBar_ = false;
    double fullWidth_ = 0;
    // How far short of the full bar's end the light sweep stops.
    double sweepOffset_ = 0;
};
