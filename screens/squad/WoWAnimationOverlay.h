#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
#include "platform/ui/ScrollView.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
class PageControl;
} // namespace ui

class FootballerCardView;
class FootballersList;

// The presentation of a manager's first squad, in three acts: a welcome, a
// six-page strip that scrolls by itself (keepers, defenders, midfielders,
// forwards on their cards, then the starting cash and shields; free to scroll
// once the last page is reached), and a congratulations with a play button
// that closes it. The home holds its reloads while it is up and is told once
// when it closes. Shows only what it is given and what the user record holds;
// sends nothing. Main thread only.
class WoWAnimationOverlay : public ScreenOverlay, public VSMImageManagerDelgate, public ui::ScrollViewDelegate {
public:
    static constexpr const char* kNibName = "WoWAnimationOverlay";
    static constexpr const char* kCardNibName = "FootballerCardPresentation";
    static constexpr int kPages = 6;
    // The strip starts moving this long after the squad act begins, then
    // moves one page every kPageInterval.
    static constexpr double kFirstScrollDelay = 1.5;
    static constexpr double kPageInterval = 2.0;
    static constexpr double kFadeDuration = 0.5;

    // User infos of the club's pictures.
    static constexpr const char* kBackgroundUserInfo = "backgroundDastrel";
    static constexpr const char* kHeaderUserInfo = "header";
    static constexpr const char* kButtonUserInfo = "btn";
    static constexpr const char* kShieldStartUserInfo = "shield_inicio";
    static constexpr const char* kShieldIconUserInfo = "icoShield";
    static constexpr const char* kStadiumUserInfo = "stadium";

    // The card indexes (in position order) of each line of a position page:
    // the first three in the middle, then front and back alternating, front
    // first; a lone back card beside a lone front card joins the front.
    struct Lines {
        std::vector<int> back, middle, front;
    };
    static Lines linesForCards(int count);
    // The x of each card centre of a line of `count` cards.
    static std::vector<double> lineCentres(int count, bool tablet);
    // The page nearest the offset, 0 to 5.
    static int pageIndexForOffset(double offsetX, double pageWidth);

    // A new overlay from its interface file.
    static std::shared_ptr<WoWAnimationOverlay> make();

    // Fills and shows the welcome act; `action` runs once when it closes.
    void showWithFootballersList(std::shared_ptr<FootballersList> list, std::function<void()> action);
    // The welcome's continue: the squad act.
    void continueToAnimation();
    // The last page's continue: the congratulations act.
    void continueToEndScreen();
    // Play: home reloads resume, the target is told (once), then it closes.
    void hide() override;

    void prepareAnimationWithFootballers(const FootballersList& list);
    // One page with the footballers of `position` (1 keeper to 4 forward).
    std::shared_ptr<ui::View> createViewWithFootballersList(const FootballersList& list, int position);
    // Centres a line (1 back, 2 middle, 3 front) of cards on the page at the scale.
    void addLineInView(ui::View& page, const std::vector<std::shared_ptr<FootballerCardView>>& cards, double scale,
                       int line);
    void startTeamAnimation();
    void startScrollAnimation(int page);
    void loadTextForIndexPage(int page);
    void setIBOutletCollectionWithArray(const std::vector<std::shared_ptr<ui::View>>& views, bool hidden,
                                        bool animation);
    void setArrayCoachViewHidden(bool hidden, bool animation);
    void setArrayTeamViewHidden(bool hidden, bool animation);

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_; }
    // The position pages, 1 to 4 in order.
    const std::vector<std::shared_ptr<ui::View>>& pages() const { return pages_; }
    const std::shared_ptr<ui::View>& dastrelView() const { return dastrelView_; }
    const std::shared_ptr<ui::ImageView>& imgHeader() const { return imgHeader_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgBackground2() const { return imgBackground2_; }
    const std::shared_ptr<ui::ImageView>& imgStadium() const { return imgStadium_; }
    const std::shared_ptr<ui::Label>& txtDescription() const { return txtDescription_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }
    const std::shared_ptr<ui::Button>& btnContinue2() const { return btnContinue2_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return imgPosition_; }
    const std::shared_ptr<ui::Label>& txtPositionTitle() const { return txtPositionTitle_; }
    const std::shared_ptr<ui::Label>& txtEndAnimation() const { return txtEndAnimation_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::Button>& btnPlay() const { return btnPlay_; }
    const std::shared_ptr<ui::View>& viewCash() const { return viewCash_; }
    const std::shared_ptr<ui::Label>& lblCash() const { return lblCash_; }
    const std::shared_ptr<ui::ImageView>& imgCash() const { return imgCash_; }
    const std::shared_ptr<ui::View>& viewShield() const { return viewShield_; }
    const std::shared_ptr<ui::Label>& lblShield() const { return lblShield_; }
    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayTeam() const { return arrayTeam_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayCoach() const { return arrayCoach_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    // Asks the content network for the club's picture; the picture when at hand.
    gfx::ImageRef askForPicture(const char* format, const char* userInfo);
    int currentPageIndex() const;
    void fadeIn(const std::shared_ptr<ui::View>& view, const gfx::ImageRef& image);

    std::shared_ptr<ui::View> dastrelView_;
    std::shared_ptr<ui::ImageView> imgHeader_, imgBackground_, imgBackground2_, imgStadium_;
    std::shared_ptr<ui::Label> txtDescription_;
    std::shared_ptr<ui::Button> btnContinue_, btnContinue2_;
    std::shared_ptr<ui::ImageView> imgPosition_;
    std::shared_ptr<ui::Label> txtPositionTitle_, txtEndAnimation_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::Button> btnPlay_;
    std::shared_ptr<ui::View> viewCash_;
    std::shared_ptr<ui::Label> lblCash_;
    std::shared_ptr<ui::ImageView> imgCash_;
    std::shared_ptr<ui::View> viewShield_;
    std::shared_ptr<ui::Label> lblShield_;
    std::shared_ptr<ui::ImageView> imgShield_;
    std::vector<std::shared_ptr<ui::View>> arrayTeam_, arrayCoach_;
    std::function<void()> action_;
    std::shared_ptr<FootballersList> footballersList_;
    std::vector<std::shared_ptr<ui::View>> pages_;
    base::OneShotTimer scrollTimer_;
};
