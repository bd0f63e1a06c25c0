#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/gfx/Geometry.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <vector>

class PolygonView;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The entry to the manager's reputation: the chart's pentagon under two
// spotlights with the five parts' titles round it. Its one button asks the
// server to calculate the reputation ("recoger_reputacion") and draws the
// user's pentagon; tapped again it opens the end of the season and closes.
// A user with no linked account (social network or maker account) is asked
// to link one first, on every tap. Made anew for every opening from the
// interface file "ReputationOverlay" (wide variant). Closing it ends every
// pending step. Main thread only.
class ReputationOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "ReputationOverlay";
    static constexpr const char* kScript = "recoger_reputacion";
    static constexpr double kLightsDelay = 0.5;
    static constexpr double kPentagonReturnDelay = 1.0;
    static constexpr double kTitlesDelay = 0.5;
    static constexpr double kTitlesDuration = 0.8;
    static constexpr double kButtonDuration = 0.4;
    static constexpr double kDrawDelay = 0.5;
    // The offer panel's button type that opens my account.
    static constexpr int kLinkAccountButtonType = 8;

    // A new one from its interface file (the wide variant).
    static std::shared_ptr<ReputationOverlay> make();

    void show() override;
    void hide() override;
    // The button's action: the link-an-account panel, the end of the season,
    // or the calculation.
    void calculateReputation();

    bool calculated() const { return calculated_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<PolygonView>& pView() const { return pView_; }
    const std::shared_ptr<ui::ImageView>& imgPentagon() const { return imgPentagon_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::ImageView>& imgLeftLight() const { return imgLeftLight_; }
    const std::shared_ptr<ui::ImageView>& imgRightLight() const { return imgRightLight_; }
    // Corner order: level, tournaments, league, players, cash and shields.
    const std::vector<std::shared_ptr<ui::Label>>& arrayTitles() const { return arrayTitles_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void prepareTexts();
    void slideLightsIn();
    void bringPentagonBack();
    void showButton();
    void reputationReceived(const Json& answer);
    void drawReputation();
    void askToLinkAnAccount();
    void openEndOfSeason();

    bool calculated_ = false;
    bool closed_ = false;
    std::shared_ptr<ui::Label> txtTitle_;
    std::shared_ptr<PolygonView> pView_;
    std::shared_ptr<ui::ImageView> imgPentagon_;
    std::shared_ptr<ui::Button> btnAccept_;
    std::shared_ptr<ui::ImageView> imgLeftLight_, imgRightLight_;
    std::vector<std::shared_ptr<ui::Label>> arrayTitles_;
    gfx::Rect pentagonFrame_;
    base::DelayedCalls delayed_;
};
