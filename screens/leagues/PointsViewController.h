#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Label;
class ScrollView;
} // namespace ui

// How footballers score on a match day, as a read-only table: every caption is
// a server text; the point values and the layout belong to the interface file.
// It sends nothing and keeps no data. Made fresh from its interface file for
// each use. Main thread only.
class PointsViewController : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "PointsViewController";

    // A new one from its interface file.
    static std::shared_ptr<PointsViewController> make();

    // Fills the texts, sizes the table for the device, then shows.
    void show() override;
    // Sets every caption to its server text (empty when the text is missing).
    void fillStaticTexts();

    const std::shared_ptr<ui::Label>& txtSectionTitle() const { return txtSectionTitle_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtDescription() const { return txtDescription_; }
    const std::shared_ptr<ui::Label>& txtSubTitle() const { return txtSubTitle_; }
    const std::shared_ptr<ui::Label>& txtByPlay() const { return txtByPlay_; }
    const std::shared_ptr<ui::Label>& txtByScore() const { return txtByScore_; }
    const std::shared_ptr<ui::Label>& txtByReceive3() const { return txtByReceive3_; }
    const std::shared_ptr<ui::Label>& txtByNotReceive() const { return txtByNotReceive_; }
    const std::shared_ptr<ui::Label>& txtBanned() const { return txtBanned_; }
    const std::shared_ptr<ui::Label>& txtPlayerBanned() const { return txtPlayerBanned_; }
    const std::shared_ptr<ui::Label>& txtFootNote() const { return txtFootNote_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayByPlay() const { return arrayByPlay_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayByScore() const { return arrayByScore_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayByReceive3() const { return arrayByReceive3_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayByNotReceive() const { return arrayByNotReceive_; }
    const std::shared_ptr<ui::ScrollView>& svPoints() const { return svPoints_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> txtSectionTitle_, txtTitle_, txtDescription_, txtSubTitle_;
    std::shared_ptr<ui::Label> txtByPlay_, txtByScore_, txtByReceive3_, txtByNotReceive_;
    std::shared_ptr<ui::Label> txtBanned_, txtPlayerBanned_, txtFootNote_;
    std::vector<std::shared_ptr<ui::Label>> arrayByPlay_, arrayByScore_, arrayByReceive3_, arrayByNotReceive_;
    std::shared_ptr<ui::ScrollView> svPoints_;
};
