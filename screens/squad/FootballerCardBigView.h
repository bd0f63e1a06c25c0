#pragma once

#include "platform/base/Json.h"
#include "platform/ui/TableView.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/PlayerSoldDelegate.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
} // namespace ui
class Footballer;
class FootballerCardView;

// The overlay a touched footballer card opens almost anywhere: the
// footballer on a big card, how his attack and defence are made up, his last
// results and last match day's points row by row; opened from the sell file
// on the user's own squad, also a sell section. A footballer in the line-up,
// in training or improving is never sold: the question offers the screen
// that frees him instead. Each opener makes a fresh one; one shows at a
// time. Main thread only.
class FootballerCardBigView : public ScreenOverlay,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public AskUserDelegate {
public:
    static constexpr const char* kNibName = "FootballerCardBigView";
    static constexpr const char* kSellNibName = "FootballerSellCardBigView";
    // The question waiting for an answer (`type`); kAskSale is also the
    // resting value.
    static constexpr int kAskSale = 12;
    static constexpr int kAskStarter = 20;
    static constexpr int kAskTraining = 22;
    static constexpr int kAskImproving = 23;

    FootballerCardBigView();
    ~FootballerCardBigView() override;

    // A new overlay from `nibName` (the plain or the sell file).
    static std::shared_ptr<FootballerCardBigView> make(const std::string& nibName = kNibName);

    // Fills the overlay with the footballer and shows it; nothing while
    // another big card is showing (two touches on a card within its delay
    // deliver two openings: the player sees one big card at a time).
    void showFootballerBigCardViewWithFootballer(std::shared_ptr<Footballer> footballer);

    // The toggles of the points table and of the breakdown.
    void showHidePointsInfo();
    void showFantasyPoints();
    // Refuses a busy footballer with the way to free him, else asks to
    // confirm the sale.
    void sellPlayerPressed();
    void userSaidYes() override;

    // ---- the points table
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::TableViewCell> getCellWithTable(ui::TableView& table);

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<Footballer>& footballer() const { return footballer_; }
    const std::weak_ptr<PlayerSoldDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<PlayerSoldDelegate> delegate) { delegate_ = std::move(delegate); }
    int type() const { return type_; }
    // The points rows shown (null until shown).
    const Json& arrayPointsInfo() const { return arrayPointsInfo_; }
    // The big card inside (null until shown).
    const std::shared_ptr<FootballerCardView>& card() const { return card_; }

    const std::shared_ptr<ui::View>& viewInside() const { return viewInside_; }
    const std::shared_ptr<ui::Label>& txtPoints() const { return txtPoints_; }
    const std::shared_ptr<ui::Label>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::Button>& btnPoints() const { return btnPoints_; }
    const std::shared_ptr<ui::Button>& btnInfoPoints() const { return btnInfoPoints_; }
    const std::shared_ptr<ui::View>& viewPuntosFantasy() const { return viewPuntosFantasy_; }
    const std::shared_ptr<ui::Label>& txtPtosFantasy() const { return txtPtosFantasy_; }
    const std::shared_ptr<ui::Label>& txtLevel() const { return txtLevel_; }
    const std::shared_ptr<ui::Label>& txtEF() const { return txtEF_; }
    const std::shared_ptr<ui::Label>& txtEquipments() const { return txtEquipments_; }
    const std::shared_ptr<ui::Label>& lblAttackPtosFantasy() const { return lblAttackPtosFantasy_; }
    const std::shared_ptr<ui::Label>& lblAttackLevel() const { return lblAttackLevel_; }
    const std::shared_ptr<ui::Label>& lblAttackEF() const { return lblAttackEF_; }
    const std::shared_ptr<ui::Label>& lblAttackEquipments() const { return lblAttackEquipments_; }
    const std::shared_ptr<ui::Label>& lblDefensePtosFantasy() const { return lblDefensePtosFantasy_; }
    const std::shared_ptr<ui::Label>& lblDefenseLevel() const { return lblDefenseLevel_; }
    const std::shared_ptr<ui::Label>& lblDefenseEF() const { return lblDefenseEF_; }
    const std::shared_ptr<ui::Label>& lblDefenseEquipments() const { return lblDefenseEquipments_; }
    const std::shared_ptr<ui::Label>& txtTotal() const { return txtTotal_; }
    const std::shared_ptr<ui::Label>& lblTotalAttack() const { return lblTotalAttack_; }
    const std::shared_ptr<ui::Label>& lblTotalDefense() const { return lblTotalDefense_; }
    const std::shared_ptr<ui::TableView>& tableInfoPuntos() const { return tableInfoPuntos_; }
    const std::shared_ptr<ui::View>& viewInfoPuntos() const { return viewInfoPuntos_; }
    const std::shared_ptr<ui::Label>& txtSellPlayer() const { return txtSellPlayer_; }
    const std::shared_ptr<ui::Label>& txtYouGet() const { return txtYouGet_; }
    const std::shared_ptr<ui::Label>& lblPlayerCost() const { return lblPlayerCost_; }
    const std::shared_ptr<ui::Button>& btnSellPlayer() const { return btnSellPlayer_; }
    const std::shared_ptr<ui::Label>& lblNoPlay() const { return lblNoPlay_; }

private:
    bool anotherBigCardShowing() const;
    void showCard();
    void fillBreakdown();
    void fillPointsRows();
    void fillSellSection();

    std::shared_ptr<ui::View> viewInside_;
    std::shared_ptr<ui::Label> txtPoints_, lblPoints_;
    std::shared_ptr<ui::Button> btnPoints_, btnInfoPoints_;
    std::shared_ptr<ui::View> viewPuntosFantasy_;
    std::shared_ptr<ui::Label> txtPtosFantasy_, txtLevel_, txtEF_, txtEquipments_;
    std::shared_ptr<ui::Label> lblAttackPtosFantasy_, lblAttackLevel_, lblAttackEF_, lblAttackEquipments_;
    std::shared_ptr<ui::Label> lblDefensePtosFantasy_, lblDefenseLevel_, lblDefenseEF_, lblDefenseEquipments_;
    std::shared_ptr<ui::Label> txtTotal_, lblTotalAttack_, lblTotalDefense_;
    std::shared_ptr<ui::TableView> tableInfoPuntos_;
    std::shared_ptr<ui::View> viewInfoPuntos_;
    Json arrayPointsInfo_;
    std::shared_ptr<ui::Label> txtSellPlayer_, txtYouGet_, lblPlayerCost_;
    std::shared_ptr<ui::Button> btnSellPlayer_;
    std::shared_ptr<Footballer> footballer_;
    std::weak_ptr<PlayerSoldDelegate> delegate_;
    int type_ = kAskSale;
    std::shared_ptr<ui::Label> lblNoPlay_;
    std::shared_ptr<FootballerCardView> card_;
};
