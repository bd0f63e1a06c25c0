#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class Footballer;
class MatchResults;
class Rival;

namespace ui {
class ImageView;
class Label;
class ScrollView;
} // namespace ui

// One side of a played match: its starters as line-up cards on a pitch,
// line by line (keeper at the top, forwards at the bottom), its name,
// attack, defence and shield, and its equipment. A touched card opens the
// big card. Opened from the result screen's details buttons; it stays on
// the tab that showed it. Main thread only.
class MatchLineupViewController : public KLViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public VSMImageManagerDelgate {
public:
    static constexpr int kSelection = kSelectedTab;
    static constexpr const char* kNibName = "MatchLineupViewController";
    static constexpr const char* kEquipmentCell = "EquipmentCell";
    static constexpr double kBannerHeight = 50;

    explicit MatchLineupViewController(std::string nibName = kNibName) : KLViewController(std::move(nibName)) {}

    int getSelection() const override;
    std::string getControllerName() const override;

    // Fills the screen with the home side (showLocal) or the away side.
    void fillWithMatchResults(std::shared_ptr<MatchResults> results, bool showLocal);
    void cardTouchDown(const std::shared_ptr<Footballer>& footballer);
    // Whether the place (by its index in arrayContainers) suits the
    // footballer's position.
    bool container(const ui::View& place, const Footballer& footballer) const;

    // The place frames of one line (1 keeper ... 4 forwards) of k places
    // across a pitch `pitchWidth` wide.
    static std::vector<gfx::Rect> lineFrames(int line, int places, double pitchWidth, bool phone);
    // The scale of a line's cards (1 keeper to 4 forwards), so none reaches
    // the line in front of it.
    static double cardScale(int line, bool phone);

    void viewDidLoad() override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;
    void bindOutlets(ui::NibBinder& nib) override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<MatchResults>& matchResults() const { return matchResults_; }
    bool showLocal() const { return showLocal_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayContainers() const { return arrayContainers_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::TableView>& tableViewEquipments() const { return tableViewEquipments_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblUserName() const { return lblUserName_; }
    const std::shared_ptr<ui::Label>& lblEquipments() const { return lblEquipments_; }
    const std::shared_ptr<ui::View>& viewEquipments() const { return viewEquipments_; }
    const std::shared_ptr<ui::View>& viewAlignmentContainer() const { return viewAlignmentContainer_; }

private:
    std::shared_ptr<Rival> side() const;
    void placeCards();
    void loadImage(const std::string& name, const char* userInfo);
    void applyImage(const std::string& tag, const gfx::ImageRef& image);

    std::shared_ptr<MatchResults> matchResults_;
    bool showLocal_ = true;
    std::vector<std::shared_ptr<ui::View>> arrayContainers_;

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::TableView> tableViewEquipments_;
    std::shared_ptr<ui::Label> lblAttack_, lblDefense_, lblUserName_, lblEquipments_;
    std::shared_ptr<ui::ImageView> imgShield_, imgBackground_;
    std::shared_ptr<ui::View> viewEquipments_, viewAlignmentContainer_;
};
