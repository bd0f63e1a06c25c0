#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "screens/squad/records/VSMProgressBarDelegate.h"

#include <memory>
#include <string>

class Footballer;

namespace ui {
class ImageView;
class View;
} // namespace ui

// The countdown of a footballer who is training (type 0) or being improved
// (type 2): besides the time left it draws, on every tick, a bar whose width
// grows as the time runs out and the shield price of finishing at once; a
// training bar also shows the fitness being reached with its colour range and
// keeps the footballer's fitness up to date. It lives with the squad's
// records because the home screen's improvement panel draws one too. Its
// owner's interface file makes it; the owner hands it the views it draws
// into. Main thread only.
class KLProgressBar : public VSMCountdownTimerLabel {
public:
    static constexpr int kTypeTraining = 0;
    static constexpr int kTypeImprovement = 2;
    // Seconds of a task that one shield finishes.
    static constexpr int kTrainingSecondsPerShield = 1800;
    static constexpr int kImprovementSecondsPerShield = 600;
    // The first draw's slide.
    static constexpr const char* kSlideAnimationName = "FadeIn";
    static constexpr double kSlideDuration = 0.8;

    KLProgressBar();
    explicit KLProgressBar(const gfx::Rect& frame);
    ~KLProgressBar() override;

    // The finish-now price of `secondsLeft`: one shield per started period,
    // at least one.
    static int finishNowPrice(int secondsLeft, int secondsPerShield);
    static int trainingPrice(int secondsLeft) { return finishNowPrice(secondsLeft, kTrainingSecondsPerShield); }
    static int improvementPrice(int secondsLeft) { return finishNowPrice(secondsLeft, kImprovementSecondsPerShield); }
    // The fitness shown `secondsLeft` before the end of a training of
    // `tope` seconds drawn `fullSize` wide (0 to 100; 100 only once no time
    // is left), and the bar's width then (0 to `fullSize`). Both 0 when
    // `tope` or `fullSize` is not positive.
    static int fitnessFor(int tope, int fullSize, int secondsLeft);
    static int widthFor(int tope, int fullSize, int secondsLeft);
    // The range a fitness belongs to (0, 30, 60 or 95) and its picture-name
    // part (0_29 and so on, with the picture extension).
    static int rangeOfFitness(int fitness);
    static std::string rangeName(int range);

    void drawTime() override;
    // Tells the delegate that the footballer's fitness range changed.
    void tellDelegateUpdateViews();
    void forzeAnimationFinished();

    const std::shared_ptr<ui::View>& progressBarImg() const { return progressBarImg_; }
    void setProgressBarImg(std::shared_ptr<ui::View> view) { progressBarImg_ = std::move(view); }
    int tope() const { return tope_; }
    void setTope(int seconds) { tope_ = seconds; }
    int fullSize() const { return fullSize_; }
    void setFullSize(int points) { fullSize_ = points; }
    int myType() const { return myType_; }
    void setMyType(int type) { myType_ = type; }
    const std::shared_ptr<ui::Label>& lblCurrentEf() const { return lblCurrentEf_; }
    void setLblCurrentEf(std::shared_ptr<ui::Label> label) { lblCurrentEf_ = std::move(label); }
    const std::shared_ptr<ui::Label>& lblCurrentShieldCost() const { return lblCurrentShieldCost_; }
    void setLblCurrentShieldCost(std::shared_ptr<ui::Label> label) { lblCurrentShieldCost_ = std::move(label); }
    const std::shared_ptr<ui::ImageView>& imgBackRange() const { return imgBackRange_; }
    void setImgBackRange(std::shared_ptr<ui::ImageView> view) { imgBackRange_ = std::move(view); }
    const std::shared_ptr<ui::ImageView>& animationImage() const { return animationImage_; }
    void setAnimationImage(std::shared_ptr<ui::ImageView> view) { animationImage_ = std::move(view); }
    bool animated() const { return animated_; }
    void setAnimated(bool animated) { animated_ = animated; }
    const std::shared_ptr<Footballer>& footballer() const { return footballer_; }
    void setFootballer(std::shared_ptr<Footballer> footballer) { footballer_ = std::move(footballer); }
    std::weak_ptr<VSMProgressBarDelegate> progressBarDelegate() const { return progressBarDelegate_; }
    void setProgressBarDelegate(std::weak_ptr<VSMProgressBarDelegate> delegate)
    {
        progressBarDelegate_ = std::move(delegate);
    }
    // The fitness range last shown (0 until a training draw found another).
    int trainingRange() const { return trainingRange_; }
    // The range name the pictures were last drawn with (empty before).
    const std::string& drawnRangeName() const { return drawnRangeName_; }

    // Sets the bar's and the background's pictures of a range name.
    void showRangeImages(const std::string& rangeName);

private:
    void drawTraining(int secondsLeft);
    void drawWidth(int secondsLeft);
    void showPrice(int price);

    std::shared_ptr<ui::View> progressBarImg_;
    int tope_ = 0;
    int fullSize_ = 0;
    int myType_ = kTypeTraining;
    std::shared_ptr<ui::Label> lblCurrentEf_;
    std::shared_ptr<ui::Label> lblCurrentShieldCost_;
    std::shared_ptr<ui::ImageView> imgBackRange_;
    bool animated_ = false;
    std::shared_ptr<ui::ImageView> animationImage_;
    std::shared_ptr<Footballer> footballer_;
    std::weak_ptr<VSMProgressBarDelegate> progressBarDelegate_;
    int trainingRange_ = 0;
    std::string drawnRangeName_;
};
