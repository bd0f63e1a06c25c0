#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Button;
class Label;
} // namespace ui

// The buttons of a sprint round's page, chosen by the round's state: the
// prizes (in two forms), play, the enrol group with its energy cost and the
// cover laid over it while enrolment is not open yet, and collect. Main
// thread only.
class SprintRoundButtonsView : public ui::View {
public:
    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // Shows the buttons of a round state; a state outside 1 to 6 changes
    // nothing.
    void configureWithState(int state);

    const std::shared_ptr<ui::Button>& btnAwards() const { return btnAwards_; }
    const std::shared_ptr<ui::Button>& btnOnlyAwards() const { return btnOnlyAwards_; }
    const std::shared_ptr<ui::Button>& btnPlay() const { return btnPlay_; }
    const std::shared_ptr<ui::View>& inscriptionView() const { return inscriptionView_; }
    const std::shared_ptr<ui::Button>& btnInscription() const { return btnInscription_; }
    const std::shared_ptr<ui::Label>& lblCost() const { return lblCost_; }
    const std::shared_ptr<ui::View>& desactiveView() const { return desactiveView_; }
    const std::shared_ptr<ui::Button>& btnCollect() const { return btnCollect_; }

private:
    std::shared_ptr<ui::Button> btnAwards_, btnOnlyAwards_, btnPlay_;
    std::shared_ptr<ui::View> inscriptionView_;
    std::shared_ptr<ui::Button> btnInscription_;
    std::shared_ptr<ui::Label> lblCost_;
    std::shared_ptr<ui::View> desactiveView_;
    std::shared_ptr<ui::Button> btnCollect_;
};
