#pragma once

#include "screens/squad/TechnicalTokenViewControllerCore.h"
#include "screens/squad/TechnicalTokenViewDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TechnicalTokenSectionView;

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

// The team sheet as this edition draws it (interface file
// "TechnicalTokenOverlay"): the title, three section buttons (general,
// players, equipment) and the section on display. The header's club shield,
// the more menu and the auctions open the user's own sheet; any list of
// managers opens another's with showWithIdRival. Main thread only.
class TechnicalTokenOverlay : public TechnicalTokenViewControllerCore {
public:
    static constexpr const char* kNibName = "TechnicalTokenOverlay";
    static constexpr int kGeneralSection = 0;
    static constexpr int kPlayersSection = 1;
    static constexpr int kEquipmentSection = 2;

    // A new one from its interface file.
    static std::shared_ptr<TechnicalTokenOverlay> make();
    // Another manager's sheet; a challenge launched from it hands its
    // result to `challenged` (for openers that hold no delegate).
    static void showWithIdRival(int idRival, int idTeam, bool fromTournament,
                                std::function<void(const std::shared_ptr<MatchResults>&)> challenged);
    using TechnicalTokenViewControllerCore::showWithIdRival;

    // Builds section 0, 1 or 2 in the container from the sheet's record.
    void showSection(int section);
    void sectionButtonTapped(ui::Control& sender);
    // The match result screen, the sheet gone, the delegate told, every
    // overlay closed.
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result) override;
    // The equipment button dimmed and off (nothing calls it).
    void disableEquipmentButton();

    int showedSection() const { return showedSection_; }
    void setShowedSection(int section) { showedSection_ = section; }
    std::shared_ptr<TechnicalTokenViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TechnicalTokenViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<TechnicalTokenSectionView>& viewSection() const { return viewSection_; }
    const std::shared_ptr<ui::Label>& lblSectionTitle() const { return lblSectionTitle_; }
    const std::vector<std::shared_ptr<ui::Button>>& arraySectionButtons() const { return arraySectionButtons_; }
    const std::shared_ptr<ui::View>& viewContainer() const { return viewContainer_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

protected:
    void showShowedSection() override { showSection(showedSection_); }

private:
    // On the 568-pt phone the players' and equipment tables are taller: the
    // panel and its container grow with them, so their lower rows stay on it.
    void growPanelOnWidePhone();

    std::shared_ptr<TechnicalTokenSectionView> makeSection(int section);

    std::shared_ptr<ui::Label> lblSectionTitle_;
    std::shared_ptr<ui::View> viewContainer_;
    std::vector<std::shared_ptr<ui::Button>> arraySectionButtons_;
    std::shared_ptr<ui::Button> btnClose_;
    int showedSection_ = kGeneralSection;
    std::shared_ptr<TechnicalTokenSectionView> viewSection_;
    std::weak_ptr<TechnicalTokenViewDelegate> delegate_;
    // A delegate made for a caller that holds none.
    std::shared_ptr<TechnicalTokenViewDelegate> ownedDelegate_;
};
