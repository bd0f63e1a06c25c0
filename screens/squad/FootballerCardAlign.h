#pragma once

#include "platform/gfx/Geometry.h"
#include "screens/squad/FootballerCardView.h"

#include <memory>
#include <string>

namespace ui {
class CountingLabel;
}

// The line-up card: a footballer card that, in advanced mode (the user
// default "ADVANCED_MODE"), shows his fitness as a bar growing from the
// bottom and a percentage counting up, instead of his range and level.
// Loaded from the line-up files "FootballerCardAlignGK", "...DF", "...MD",
// "...FW". Main thread only.
class FootballerCardAlign : public FootballerCardView {
public:
    static constexpr const char* kAdvancedModeKey = "ADVANCED_MODE";
    static constexpr const char* kAdvancedModeChangedNotification = "kAdvancedModeChanged";
    // How long the bar grows and the percentage counts.
    static constexpr double kFitnessAnimationSeconds = 0.5;

    FootballerCardAlign();
    ~FootballerCardAlign() override;

    // The line-up file of a position: "FootballerCardAlignGK" for 1 to
    // "FootballerCardAlignFW" for 4; nullopt for any other.
    static std::optional<std::string> nibNameForPosition(int position);

    // Redraws whenever the advanced-mode switch is posted, until the card
    // goes.
    void addNotificationAdvancedMode() override;
    void updateValuesOfFootballer() override;
    // Shows or hides the fitness view as the stored switch says, replaying
    // the bar's growth when it is on.
    void configureEFState();

    // The fitness class of `muscle`: from 0-29 to 95-100, written as the
    // end of the bar picture's name ("0_29" with the picture extension).
    static std::string fitnessClass(int muscle);
    // The bar's full height: its frame in the card's file.
    double fitnessBarHeight() const { return frameInit_.height(); }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const gfx::Rect& frameInit() const { return frameInit_; }
    const gfx::AffineTransform& transfInit() const { return transfInit_; }
    const std::shared_ptr<ui::ImageView>& imgLineUpRange() const { return imgLineUpRange_; }
    const std::shared_ptr<ui::View>& viewData() const { return viewData_; }
    const std::shared_ptr<ui::Label>& lblEF() const { return lblEF_; }
    const std::shared_ptr<ui::View>& viewEF() const { return viewEF_; }
    const std::shared_ptr<ui::ImageView>& imgAt() const { return imgAt_; }
    const std::shared_ptr<ui::ImageView>& imgDf() const { return imgDf_; }
    // The counting percentage while the bar grows (null otherwise).
    const std::shared_ptr<ui::CountingLabel>& countingLabel() const { return countingLabel_; }
    // The class the bar shows now (empty before advanced mode drew it).
    const std::string& shownFitnessClass() const { return shownFitnessClass_; }

private:
    void showFitness(int muscle);
    void removeCountingLabel();

    gfx::Rect frameInit_;
    gfx::AffineTransform transfInit_;
    std::shared_ptr<ui::ImageView> imgLineUpRange_;
    std::shared_ptr<ui::View> viewData_;
    std::shared_ptr<ui::Label> lblEF_;
    std::shared_ptr<ui::View> viewEF_;
    std::shared_ptr<ui::ImageView> imgAt_, imgDf_;
    std::shared_ptr<ui::CountingLabel> countingLabel_;
    std::string shownFitnessClass_;
    base::Subscription advancedMode_;
};
