#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "screens/framework/KLViewController.h"
#include "screens/squad/FootballerCardTouchReceiver.h"

#include <memory>
#include <string>
#include <vector>

class Footballer;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The preview of an improvement (interface file
// "SimulateImprovementViewController"): the footballer now and after the
// improvement, his level badge and progress within the level before and
// after, and how long the improvement takes; its button starts it
// ("mejorar_jugador" "mejora") and a successful answer goes back to the
// improvement screen. Main thread only.
class SimulateImprovementViewController : public KLViewController,
                                          public VSMImageManagerDelgate,
                                          public VSMCountdownTimerLabelDelegate,
                                          public FootballerCardTouchReceiver {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kNibName = "SimulateImprovementViewController";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kButtonUserInfo = "btnImprove";

    explicit SimulateImprovementViewController(const std::string& nibName = kNibName);

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // Fills the screen with the footballer of the preview answer.
    void fillViewContollerWithDictionary(const Json& footballer);
    void improveFootballer();
    void comeBackWithDictioary(const Json& answer);

    void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) override;
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<Footballer>& footballer() const { return footballer_; }
    const std::shared_ptr<ui::Label>& lblImprovementTime() const { return lblImprovementTime_; }
    const std::shared_ptr<ui::Label>& txtNow() const { return txtNow_; }
    const std::shared_ptr<ui::Label>& txtAfter() const { return txtAfter_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTime() const { return lblTime_; }
    const std::shared_ptr<ui::Label>& lblPct() const { return lblPct_; }
    const std::shared_ptr<ui::Label>& lblPctImp() const { return lblPctImp_; }
    const std::shared_ptr<ui::ImageView>& imgLvl() const { return imgLvl_; }
    const std::shared_ptr<ui::ImageView>& imgLvlImp() const { return imgLvlImp_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayCardsContainer() const { return arrayCardsContainer_; }
    const std::shared_ptr<ui::Button>& btnImprove() const { return btnImprove_; }
    // The two cards shown (now, after).
    const std::vector<std::shared_ptr<FootballerCardView>>& cards() const { return cards_; }
    // The level badges' picture names.
    const std::string& levelPicture() const { return levelPicture_; }
    const std::string& improvedLevelPicture() const { return improvedLevelPicture_; }

private:
    // "Mejorar" starts one improvement until its answer comes.
    RequestInFlightGuard improving_;
    void loadImage(const std::string& name, const char* userInfo);
    void applyImage(const std::string& userInfo, const gfx::ImageRef& image);
    void addCard(const std::shared_ptr<Footballer>& footballer, std::size_t container);

    std::shared_ptr<Footballer> footballer_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::Label> lblImprovementTime_, txtNow_, txtAfter_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTime_;
    std::shared_ptr<ui::Label> lblPct_, lblPctImp_;
    std::shared_ptr<ui::ImageView> imgLvl_, imgLvlImp_;
    std::vector<std::shared_ptr<ui::View>> arrayCardsContainer_;
    std::shared_ptr<ui::Button> btnImprove_;
    std::vector<std::shared_ptr<FootballerCardView>> cards_;
    std::string levelPicture_, improvedLevelPicture_;
};
