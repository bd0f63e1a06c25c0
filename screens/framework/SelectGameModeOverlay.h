#pragma once

#include "platform/ui/CollectionView.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <vector>

class FantasyTeam;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The first step of creating a team (multi-club edition): the official clubs
// of the club registry to pick one at once, or the choice between creating an
// own club and taking an official one. A club tapped is stored as the user's
// club right away. The overlay only reports; the home engine decides what
// comes next and hides it. Main thread only.
class SelectGameModeOverlay : public ScreenOverlay,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate {
public:
    static constexpr const char* kNibName = "SelectGameModeOverlay";
    static constexpr const char* kCellIdentifier = "FranchiseOfficialCell";

    // The mode chosen: false creates an own club, true takes an official one.
    using ModeBlock = std::function<void(bool officialClub)>;
    using SelectBlock = std::function<void(int idTeam)>;

    // A new overlay from its interface file, filled and showing.
    static std::shared_ptr<SelectGameModeOverlay> showWithRealTeamOnSelectedMode(ModeBlock onSelectedMode,
                                                                                 SelectBlock onSelectedTeam);

    // The buttons: an own club; an official club.
    void crearEquipo();
    void elegirEquipo();

    const std::vector<std::shared_ptr<FantasyTeam>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::CollectionView>& franchiseCollection() const { return franchiseCollection_; }
    const std::shared_ptr<ui::Button>& btnCrearEquipo() const { return btnCrearEquipo_; }
    const std::shared_ptr<ui::Button>& btnElegirEquipo() const { return btnElegirEquipo_; }
    const std::shared_ptr<ui::Label>& lblOr() const { return lblOr_; }
    const std::shared_ptr<ui::View>& viewHeader() const { return viewHeader_; }

    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                               ui::IndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fillTexts();

    std::shared_ptr<ui::Button> btnCrearEquipo_, btnElegirEquipo_;
    std::shared_ptr<ui::Label> lblOr_;
    std::shared_ptr<ui::ImageView> imgFantasy_;
    std::shared_ptr<ui::View> viewHeader_;
    std::shared_ptr<ui::CollectionView> franchiseCollection_;
    std::vector<std::shared_ptr<FantasyTeam>> dataSource_;
    ModeBlock chooseModeBlock_;
    SelectBlock selectBlock_;
};
