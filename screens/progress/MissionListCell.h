/*
 * Holds the views of one table row and the mission they show. The list overlay gets a cell by
 * reuse or from make(), then hands it a mission through fillWithMission. Images can arrive later
 * through the image manager's callback, so the cell must cope with an answer that comes after the
 * fill has returned.
 */
#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <vector>

// Forward declarations are enough here, because the class only stores and returns shared_ptrs to
// these types.
class Mission;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One row of the mission list: title, text, time left, progress bar and
// rewards, with a next or done icon. A row whose mission reached its total
// makes it collectable. Reused: every fill sets every field. Main thread.
class MissionListCell : public ui::TableViewCell,
                        public VSMImageManagerDelgate,
                        public VSMCountdownTimerLabelDelegate {
public:
    // The list uses this one string both to register the nib and to dequeue cells, so the two uses
    // cannot drift apart.
    static constexpr const char* kNibName = "MissionListCell";
    static constexpr int kTimerFormat = 8;

    MissionListCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}
    static std::shared_ptr<MissionListCell> make();

    void fillWithMission(const std::shared_ptr<Mission>& mission);

    void bindOutlets(ui::NibBinder& nib) override;
    // Since cells are reused, an answer may come when the row already shows another mission.
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // The accessors return references to the members, so a kept reference sees the next fill and
    // must not outlive the cell.
    const std::shared_ptr<Mission>& mission() const { return mission_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayAwardIcons() const { return arrayAwardIcons_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayAwardLabels() const { return arrayAwardLabels_; }
    const std::shared_ptr<ui::View>& barBackgroundView() const { return barBackgroundView_; }
    const std::shared_ptr<ui::View>& barView() const { return barView_; }
    const std::shared_ptr<ui::Label>& lblProgress() const { return lblProgress_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimer() const { return lblTimer_; }
    const std::shared_ptr<ui::ImageView>& imgClock() const { return imgClock_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblDesc() const { return lblDesc_; }
    const std::shared_ptr<ui::Label>& lblGetPrize() const { return lblGetPrize_; }
    const std::shared_ptr<ui::ImageView>& icoCellDetail() const { return icoCellDetail_; }

private:
    std::vector<std::shared_ptr<ui::ImageView>> arrayAwardIcons_;
    std::vector<std::shared_ptr<ui::Label>> arrayAwardLabels_;
    std::shared_ptr<ui::View> barBackgroundView_;
    std::shared_ptr<ui::View> barView_;
    std::shared_ptr<ui::Label> lblProgress_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimer_;
    std::shared_ptr<ui::ImageView> imgClock_;
    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::Label> lblDesc_;
    // Shared ownership keeps the mission alive for the row even if other holders let it go.
    std::shared_ptr<Mission> mission_;
    std::shared_ptr<ui::Label> lblGetPrize_;
    std::shared_ptr<ui::ImageView> icoCellDetail_;
};
