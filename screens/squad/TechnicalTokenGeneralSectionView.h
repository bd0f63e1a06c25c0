#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "screens/squad/TechnicalTokenSectionView.h"

#include <memory>
#include <string>
#include <vector>

class MatchResults;
class TechnicalTokenViewControllerCore;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The team sheet's general page (interface file
// "TechnicalTokenGeneralSectionView"): name, club, level, division, budget,
// match record, attack and defence over the club's backgrounds; on the own
// sheet the bank and the isotonic drinks with the way to the shop; on
// another manager's sheet one of attack and defence (by the parity of his
// id) and the challenge button, which plays a match against him at once.
// Main thread only.
class TechnicalTokenGeneralSectionView : public TechnicalTokenSectionView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TechnicalTokenGeneralSectionView";
    static constexpr const char* kChallengeScript = "retos";
    static constexpr int kBackgrounds = 6;
    static constexpr int kBankBackground = 2;
    static constexpr int kDrinksBackground = 5;
    // The shop's isotonic drinks.
    static constexpr int kDrinksShopItem = 1;

    static std::shared_ptr<TechnicalTokenGeneralSectionView> make();

    void fillWithUserDictionary(const Json& user, bool isUser, bool fromTournament) override;
    // The division badge's picture: the number up to 10, "D" above.
    static std::string divisionImageName(int division);

    // The challenge button: "retos" "lanzar_reto" against the shown team.
    void launchVersus();
    void versusResponse(const Json& answer);
    void versusDoneWithResults(const std::shared_ptr<MatchResults>& result);
    // The drinks button: the shop looking for the drinks.
    void getMoreBottles();

    void setParent(std::weak_ptr<TechnicalTokenViewControllerCore> parent) { parent_ = std::move(parent); }
    int idUser() const { return idUser_; }
    int idTeam() const { return idTeam_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::Label>& lblUserName() const { return lblUserName_; }
    const std::shared_ptr<ui::Label>& lblTeamName() const { return lblTeamName_; }
    const std::shared_ptr<ui::Label>& lblLevel() const { return lblLevel_; }
    const std::shared_ptr<ui::Label>& lblDivision() const { return lblDivision_; }
    const std::shared_ptr<ui::Label>& lblBudget() const { return lblBudget_; }
    const std::shared_ptr<ui::Label>& lblWonAmount() const { return lblWonAmount_; }
    const std::shared_ptr<ui::Label>& lblLosedAmount() const { return lblLosedAmount_; }
    const std::shared_ptr<ui::Label>& lblDrawnAmount() const { return lblDrawnAmount_; }
    const std::shared_ptr<ui::Label>& lblBankAmount() const { return lblBankAmount_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblBottles() const { return lblBottles_; }
    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }
    const std::shared_ptr<ui::ImageView>& imgDivision() const { return imgDivision_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayBackgroundImages() const { return arrayBackgroundImages_; }
    const std::shared_ptr<ui::View>& viewBottles() const { return viewBottles_; }
    const std::shared_ptr<ui::View>& viewSubviewsUp() const { return viewSubviewsUp_; }
    const std::shared_ptr<ui::Button>& btnChallenge() const { return btnChallenge_; }
    const std::shared_ptr<ui::Button>& btnGetMoreBottles() const { return btnGetMoreBottles_; }
    // The picture addresses asked, by user info (for the club's images).
    const std::vector<std::pair<std::string, std::string>>& requestedImages() const { return requestedImages_; }

private:
    // "Retar" launches one match until its answer comes: each launch is
    // charged its energy.
    RequestInFlightGuard launching_;
    void loadClubImage(const std::optional<std::string>& url, const std::string& userInfo);
    void applyImage(const std::string& tag, const gfx::ImageRef& image);
    void endLaunch();

    std::shared_ptr<ui::Label> lblUserName_, lblTeamName_, lblLevel_, lblDivision_, lblBudget_, lblWonAmount_,
        lblLosedAmount_, lblDrawnAmount_, lblBankAmount_, lblAttack_, lblDefense_, lblBottles_;
    std::shared_ptr<ui::Label> txtWon_, txtLost_, txtDrawn_;
    std::shared_ptr<ui::ImageView> imgShield_, imgDivision_;
    std::vector<std::shared_ptr<ui::ImageView>> arrayBackgroundImages_;
    std::shared_ptr<ui::View> viewBottles_, viewSubviewsUp_;
    std::shared_ptr<ui::Button> btnChallenge_, btnGetMoreBottles_;
    int idUser_ = 0;
    int idTeam_ = 0;
    std::weak_ptr<TechnicalTokenViewControllerCore> parent_;
    std::vector<std::pair<std::string, std::string>> requestedImages_;
};
