#pragma once

#include "Libraries/VSMScrollViewDelegate.h"
#include "screens/squad/TechnicalTokenSectionView.h"

#include <array>
#include <memory>
#include <vector>

class TournamentAward;

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

// The team sheet's trophy cabinet (interface file
// "TechnicalTokenTrophiesSectionView"): the gold, silver or bronze trophies
// of the club, as the filter button selected says, on pages of two rows of
// three. Main thread only.
class TechnicalTokenTrophiesSectionView : public TechnicalTokenSectionView, public VSMScrollViewDelegate {
public:
    static constexpr const char* kNibName = "TechnicalTokenTrophiesSectionView";
    static constexpr int kRows = 2;
    static constexpr int kColumns = 3;
    // The filter buttons and lists: gold, silver, bronze.
    static constexpr int kTiers = 3;

    static std::shared_ptr<TechnicalTokenTrophiesSectionView> make();

    void fillWithUserDictionary(const Json& user, bool isUser, bool fromTournament) override;
    // Selects the tapped filter alone and shows its trophies.
    void changeTrophiesFilter(ui::Control& sender);
    // The tier of the selected filter (0 gold, 1 silver, 2 bronze), -1 when
    // none is selected.
    int selectedTier() const;

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::vector<std::shared_ptr<TournamentAward>>& trophies(int tier) const { return trophies_[std::size_t(tier)]; }
    const std::shared_ptr<VSMScrollView>& scrollTrophies() const { return scrollTrophies_; }
    const std::shared_ptr<ui::Label>& lblNoTrophies() const { return lblNoTrophies_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayTrophiesButtons() const { return arrayTrophiesButtons_; }

private:
    const std::vector<std::shared_ptr<TournamentAward>>* selectedTrophies() const;
    void reload();

    std::array<std::vector<std::shared_ptr<TournamentAward>>, kTiers> trophies_;
    std::shared_ptr<VSMScrollView> scrollTrophies_;
    std::shared_ptr<ui::Label> lblNoTrophies_;
    std::vector<std::shared_ptr<ui::Button>> arrayTrophiesButtons_;
};
