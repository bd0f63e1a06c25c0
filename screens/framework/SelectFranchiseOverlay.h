#pragma once

#include "platform/ui/CollectionView.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <vector>

class FantasyTeam;

namespace ui {
class Button;
class Label;
} // namespace ui

// Step 2 of creating a team: the shields of the registry's real or invented
// clubs to choose from. The club tapped last is the one highlighted and the
// one that continues; continuing stores it as the user's club at once. The
// overlay only reports; the home engine hides it. Main thread only.
class SelectFranchiseOverlay : public ScreenOverlay,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
public:
    static constexpr const char* kNibName = "SelectFranchiseOverlay";
    static constexpr const char* kCellIdentifier = "FranchiseCell";

    using SelectBlock = std::function<void(int idTeam)>;
    using BackBlock = std::function<void()>;

    // A new overlay from its interface file with the registry's real clubs
    // (true) or invented clubs (false), nothing chosen, showing.
    static std::shared_ptr<SelectFranchiseOverlay> showWithRealTeams(bool realTeams, SelectBlock onSelect,
                                                                     BackBlock onBack);

    // The buttons: continue with the chosen club; back.
    void continuarPress();
    void atrasPress();

    int selectedTeam() const { return selectedTeam_; }
    const std::vector<std::shared_ptr<FantasyTeam>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::CollectionView>& franchiseCollection() const { return franchiseCollection_; }
    const std::shared_ptr<ui::Label>& lblPaso2() const { return lblPaso2_; }
    const std::shared_ptr<ui::View>& imgPaso2() const { return imgPaso2_; }
    const std::shared_ptr<ui::Label>& lblSeleciona() const { return lblSeleciona_; }
    const std::shared_ptr<ui::Button>& btnContinuar() const { return btnContinuar_; }
    const std::shared_ptr<ui::Button>& btnAtras() const { return btnAtras_; }

    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                               ui::IndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fillTexts();

    std::shared_ptr<ui::Label> lblPaso2_, lblSeleciona_;
    std::shared_ptr<ui::View> imgPaso2_;
    std::shared_ptr<ui::CollectionView> franchiseCollection_;
    std::shared_ptr<ui::Button> btnContinuar_, btnAtras_;
    std::vector<std::shared_ptr<FantasyTeam>> dataSource_;
    int selectedTeam_ = 0;
    SelectBlock selectBlock_;
    BackBlock backBlock_;
};
