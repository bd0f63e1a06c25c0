#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"

#include <memory>
#include <string>
#include <vector>

class ClockTickerView;
class SprintRound;
class SprintRoundButtonsView;
class SprintViewController;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One sprint round as a page of the sprint screen: the state picture, the
// start clock of an announced round, the user's category badge, points and
// position drawn in digit pictures, the processing animation while results
// are worked out, and the buttons of the round's state. Its buttons hand the
// round to the screen that feeds the strip. Pages are recycled: every fill
// draws the whole page. Main thread only.
class SprintRoundView : public VSMItemScrollView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "SprintRoundView";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr const char* kRotationKey = "10";
    static constexpr double kProcessingCycle = 1.8;
    static constexpr double kSpinnerTurn = 1.0;
    static constexpr int kDigits = 6;

    static std::shared_ptr<SprintRoundView> make();

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    void fillWithSprintRound(const std::shared_ptr<SprintRound>& round);
    // A number in digit pictures, units first; -1 draws a dash. Type
    // "points" or "rank" picks the separator.
    void drawPoints(int value, const std::vector<std::shared_ptr<ui::ImageView>>& views, const std::string& type);
    static int digitAtIndex(int index, int value);
    void hideImagesPointsNumbers();
    void hideImagesRankingNumbers();
    void startAnimatingImages();
    void stopAnimatingImages();

    void awardTapped();
    void playTapped();
    void collectTapped();
    void inscriptionTapped();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }
    // The picture names the page shows, for checks: state picture, badge,
    // and each number's six digits (units first).
    const std::string& stateImageName() const { return stateImageName_; }
    const std::string& rankImageName() const { return rankImageName_; }
    const std::vector<std::string>& pointDigitNames() const { return pointDigitNames_; }
    const std::vector<std::string>& rankDigitNames() const { return rankDigitNames_; }

    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }
    const std::shared_ptr<ui::ImageView>& imgRoundState() const { return imgRoundState_; }
    const std::shared_ptr<ClockTickerView>& clockTickerView() const { return clockTickerView_; }
    const std::shared_ptr<ui::View>& rankView() const { return rankView_; }
    const std::shared_ptr<ui::ImageView>& imgRank() const { return imgRank_; }
    const std::shared_ptr<ui::Label>& txtRank() const { return txtRank_; }
    const std::shared_ptr<ui::Label>& txtPoints() const { return txtPoints_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayRank() const { return arrayRank_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayPoints() const { return arrayPoints_; }
    const std::shared_ptr<ui::ImageView>& imgPointPoints() const { return imgPointPoints_; }
    const std::shared_ptr<ui::ImageView>& imgPointRank() const { return imgPointRank_; }
    const std::shared_ptr<ui::ImageView>& imgPointLine() const { return imgPointLine_; }
    const std::shared_ptr<ui::ImageView>& imgRankLine() const { return imgRankLine_; }
    const std::shared_ptr<SprintRoundButtonsView>& sprintRoundButton() const { return sprintRoundButton_; }
    const std::shared_ptr<ui::Label>& txtRoundProcessing() const { return txtRoundProcessing_; }
    const std::shared_ptr<ui::ImageView>& imgRoundProcessing() const { return imgRoundProcessing_; }
    const std::shared_ptr<ui::ImageView>& spinnerRoundProcessing() const { return spinnerRoundProcessing_; }

private:
    // The screen feeding the strip this page is on, if any.
    std::shared_ptr<SprintViewController> owner() const;
    void showMessage(const char* reference);
    void hideNumbers(const std::vector<std::shared_ptr<ui::ImageView>>& views,
                     const std::shared_ptr<ui::ImageView>& separator, std::vector<std::string>& names);
    void setNumbersCaptionsHidden(bool hidden);

    std::shared_ptr<ui::ImageView> imgShield_;
    std::shared_ptr<ui::ImageView> imgRoundState_;
    std::shared_ptr<ClockTickerView> clockTickerView_;
    std::shared_ptr<ui::View> rankView_;
    std::shared_ptr<ui::ImageView> imgRank_;
    std::shared_ptr<ui::Label> txtRank_, txtPoints_;
    std::vector<std::shared_ptr<ui::ImageView>> arrayRank_, arrayPoints_;
    std::shared_ptr<ui::ImageView> imgPointPoints_, imgPointRank_, imgPointLine_, imgRankLine_;
    std::shared_ptr<SprintRoundButtonsView> sprintRoundButton_;
    std::shared_ptr<SprintRound> sprintRound_;
    std::shared_ptr<ui::Label> txtRoundProcessing_;
    std::shared_ptr<ui::ImageView> imgRoundProcessing_;
    std::shared_ptr<ui::ImageView> spinnerRoundProcessing_;
    std::string stateImageName_, rankImageName_;
    std::vector<std::string> pointDigitNames_, rankDigitNames_;
};
