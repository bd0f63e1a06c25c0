#pragma once

#include "Managers/RealTeam.h"
#include "platform/ui/CollectionView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>

class RealTeam;
class TeamSelectionDelegate;

namespace ui {
class Control;
class Label;
} // namespace ui

// The club chooser of the challenges: "any club", then the edition's master
// club and the other active licensed clubs; choosing one tells the screen and
// closes. Main thread only.
class CoorporativeTeamSelectionOverlay : public ScreenOverlay,
                                         public ui::CollectionViewDataSource,
                                         public ui::CollectionViewDelegate {
public:
    static constexpr const char* kNibName = "CoorporativeTeamSelectionOverlay";

    static std::shared_ptr<CoorporativeTeamSelectionOverlay> make();

    void show() override;

    // The n-th (from 1) active licensed club, the master club first; null
    // for 0 or past the end.
    static std::shared_ptr<RealTeam> getCoorporativeTeamAtPosition(int position);
    static bool isTeamActiveForVersus(const RealTeam& team) { return team.active(); }
    // A club button whose tag names the club.
    void teamSelectionTouchDown(ui::Control& sender);

    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                                 ui::IndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection, ui::IndexPath indexPath) override;

    void setController(std::weak_ptr<TeamSelectionDelegate> controller) { controller_ = std::move(controller); }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<ui::Label>& txtChangeTeam() const { return txtChangeTeam_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void choose(int idTeam);

    std::shared_ptr<ui::Label> txtChangeTeam_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::weak_ptr<TeamSelectionDelegate> controller_;
};
