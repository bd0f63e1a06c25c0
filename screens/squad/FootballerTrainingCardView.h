#pragma once

#include "platform/ui/View.h"
#include "screens/squad/FootballerCardProtocol.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}
class FootballerCardView;

// A small footballer card with his fitness as a bar under it: the card of
// the footballer picker opened for training. Not a card itself: it holds a
// "FootballerCardSmall" card and hands the card's operations to it. Main
// thread only.
class FootballerTrainingCardView : public ui::View, public FootballerCardProtocol {
public:
    static constexpr const char* kNibName = "FootballerTrainingCardView";
    // Text colour of the fitness figure drawn on the fill.
    static constexpr int kLabelRed = 42, kLabelGreen = 42, kLabelBlue = 46;
    // Gap between the fitness figure and the fill's end.
    static constexpr double kLabelGap = 5;

    FootballerTrainingCardView();
    ~FootballerTrainingCardView() override;

    // Loads "FootballerTrainingCardView" with its inner small card; the
    // name given is not read (there is one layout).
    static std::shared_ptr<FootballerTrainingCardView> makeViewWithNibName(const std::string& ignored = kNibName);

    // ---- FootballerCardProtocol, handed to the inner card (nothing without one)
    std::shared_ptr<Footballer> footballer() const override;
    bool isBig() const override;
    void setIsBig(bool big) override;
    bool isMini() const override;
    void setIsMini(bool mini) override;
    void fillWithFootballer(std::shared_ptr<Footballer> footballer) override;
    void startLoadingFace() override;
    void setUpperView(std::weak_ptr<FootballerCardTouchReceiver> upperView) override;

    // Draws the fitness bar and its figure for the footballer shown.
    void refreshProgressBar();

    // The fill's picture by fitness: "filterbar_0_29.png" ... "filterbar_95_100.png".
    static std::string barImageName(int muscle);

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<FootballerCardView>& footballerCardView() const { return footballerCardView_; }
    void setFootballerCardView(std::shared_ptr<FootballerCardView> card);
    const std::shared_ptr<ui::Label>& lblMuscle() const { return lblMuscle_; }
    const std::shared_ptr<ui::View>& progressBar() const { return progressBar_; }
    const std::shared_ptr<ui::View>& progressBarPattern() const { return progressBarPattern_; }
    // The fill's picture drawn now (empty before the first refresh).
    const std::string& shownBarImageName() const { return shownBarImageName_; }

private:
    std::shared_ptr<FootballerCardView> footballerCardView_;
    std::shared_ptr<ui::Label> lblMuscle_;
    std::shared_ptr<ui::View> progressBar_, progressBarPattern_;
    std::string shownBarImageName_;
};
