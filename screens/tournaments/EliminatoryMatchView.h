#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class Match;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One knockout tie of the bracket: both teams with their shields and the
// goals of each leg ("-" for a leg not played), the user's side highlighted
// on the club's picture. The final and the third-place match show their
// caption and the score of the match instead. Three interface files: the
// left half, the right half and the final. Main thread only.
class EliminatoryMatchView : public ui::View, public VSMImageManagerDelgate {
public:
    static constexpr const char* kLeftNibName = "EliminatoryMatchViewLeft";
    static constexpr const char* kRightNibName = "EliminatoryMatchViewRight";
    static constexpr const char* kFinalNibName = "FinalChampionsMatch";
    static constexpr const char* kLocalUserInfo = "local";
    static constexpr const char* kVisitorUserInfo = "visitor";
    static constexpr const char* kLocalShieldUserInfo = "local_shield";
    static constexpr const char* kVisitorShieldUserInfo = "visitor_shield";

    // A new tie view from one of its interface files.
    static std::shared_ptr<EliminatoryMatchView> make(const std::string& nibName);

    void fillWithMatch(const std::shared_ptr<Match>& match);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<Match>& myMatch() const { return myMatch_; }
    const std::shared_ptr<ui::ImageView>& imgLocalBackground() const { return imgLocalBackground_; }
    const std::shared_ptr<ui::ImageView>& imgLocalShield() const { return imgLocalShield_; }
    const std::shared_ptr<ui::Label>& lblLocalName() const { return lblLocalName_; }
    const std::shared_ptr<ui::Label>& lblLocalGoing() const { return lblLocalGoing_; }
    const std::shared_ptr<ui::Label>& lblLocalTurn() const { return lblLocalTurn_; }
    const std::shared_ptr<ui::ImageView>& imgVisitorBackground() const { return imgVisitorBackground_; }
    const std::shared_ptr<ui::ImageView>& imgVisitorShield() const { return imgVisitorShield_; }
    const std::shared_ptr<ui::Label>& lblVisitorName() const { return lblVisitorName_; }
    const std::shared_ptr<ui::Label>& lblVisitorGoing() const { return lblVisitorGoing_; }
    const std::shared_ptr<ui::Label>& lblVisitorTurn() const { return lblVisitorTurn_; }
    const std::shared_ptr<ui::Label>& lblFinalMatch() const { return lblFinalMatch_; }
    const std::shared_ptr<ui::Label>& lblLocalPenalties() const { return lblLocalPenalties_; }
    const std::shared_ptr<ui::Label>& lblVisitorPenalties() const { return lblVisitorPenalties_; }
    const std::shared_ptr<ui::Label>& txtPenalties() const { return txtPenalties_; }
    const std::shared_ptr<ui::ImageView>& imgVs() const { return imgVs_; }

private:
    // One side: highlight, name, leg goals and shield.
    void fillSide(const class Rival* rival, bool home, bool finalRound);
    void fillFinalScore(const Match& match);

    std::shared_ptr<Match> myMatch_;
    std::shared_ptr<ui::ImageView> imgLocalBackground_, imgLocalShield_, imgVisitorBackground_, imgVisitorShield_, imgVs_;
    std::shared_ptr<ui::Label> lblLocalName_, lblLocalGoing_, lblLocalTurn_, lblVisitorName_, lblVisitorGoing_,
        lblVisitorTurn_, lblFinalMatch_, lblLocalPenalties_, lblVisitorPenalties_, txtPenalties_;
    // The addresses asked for by the last fill: a late picture of another
    // tie is not applied.
    std::string localBackgroundURL_, visitorBackgroundURL_, localShieldURL_, visitorShieldURL_;
};
