#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/HeaderView.h"
#include "screens/squad/AlignmentViewControllerCore.h"
#include "screens/squad/FootballerCardAlign.h"
#include "screens/squad/FootballerCardTouchReceiver.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class View;
} // namespace ui

class Footballer;
class FootballerCardBigView;

// The line-up screen of the club tab: the starters as line-up cards on a
// pitch, one container per place, line by line (keeper, defence, midfield,
// attack); the formation and recommended line-up buttons; edit mode, in
// which the containers wobble, the tab bar is off and a touched card opens
// the substitute picker for his position; advanced mode (the cards show
// fitness) with its drinks button; and the question before leaving unsaved
// changes. Main thread only.
class AlignmentViewController : public AlignmentViewControllerCore,
                                public HeaderViewDelegate,
                                public AskUserDelegate,
                                public VSMImageManagerDelgate,
                                public FootballerCardTouchReceiver {
public:
    static constexpr const char* kNibName = "AlignmentViewController";
    static constexpr const char* kAdvancedModeKey = FootballerCardAlign::kAdvancedModeKey;
    static constexpr const char* kAdvancedModeChangedNotification = FootballerCardAlign::kAdvancedModeChangedNotification;
    static constexpr const char* kEnterForegroundNotification = "kEnterForegroundReceivedNotification";
    static constexpr const char* kBackgroundUserInfo = "background";
    // Question kinds: none, leaving unsaved, the picked one trains, improves.
    static constexpr int kNoQuestion = -1;
    static constexpr int kLeaveQuestion = 9;
    static constexpr int kTrainingQuestion = 22;
    static constexpr int kImprovingQuestion = 23;
    // The wobble's half turn (1.5 degrees), half period and start spread.
    static constexpr double kWobbleAngle = 0.02617994;
    static constexpr double kWobbleSeconds = 0.15;
    static constexpr double kWobbleMaxDelay = 0.2;
    // The first drawing's slide-in.
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kSlideDelay = 0.4;
    // How the buttons that edit mode switches off are drawn meanwhile.
    static constexpr double kDisabledAlpha = 0.5;

    // Pitch lines.
    static constexpr int kKeeperLine = 1;
    static constexpr int kDefenceLine = 2;
    static constexpr int kMidfieldLine = 3;
    static constexpr int kAttackLine = 4;

    // The screen always draws from its own interface file.
    explicit AlignmentViewController(const std::string& nibName = {});
    ~AlignmentViewController() override;

    // Container `index` of `count` in pitch line `line` of a pitch `width`
    // wide; some slots of 3, 4 and 5 sit lower (raised places).
    static gfx::Rect containerFrame(int line, int count, int index, double width, bool tablet);
    static bool isRaisedSlot(int line, int count, int index);
    // How much a card of that pitch line is shrunk, from the top of its
    // place, so that the rows, which keep their places, draw no card over
    // another.
    static double cardScale(int line, bool tablet);

    // ---- life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    // While editing, an answer (a purchase in the shop reads the line-up
    // again) keeps the edit on screen: the saved line-up stays the saved
    // copy and the unsaved changes are laid on top again.
    void fillControllerWithDictionary(const Json& answer) override;

    // ---- drawing
    // The pitch of the line-up: one container per place, a card in each.
    void requestFinishedLoading() override;
    void createContainerPlayersLine(int line, int numPlayers);

    // ---- actions
    // Enters edit mode, or saves and leaves it.
    void modifyLineUp();
    // The formation picker with the formations offered and the current one.
    void chooseTactic();
    // The recommended line-up.
    void best442();
    // A card on the pitch: the big card, or in edit mode the substitute
    // picker of his position.
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) override;
    // The picker's choice `picked` for the starter `changed`.
    void footballerPicked(const std::shared_ptr<Footballer>& changed, const std::shared_ptr<Footballer>& picked);
    // Advanced mode on or off.
    void changeSearch();
    void isotonicDrinkBtnTapped();
    void refreshDrinkButton();
    void resumeAnimation();
    void resetSelectingPlayer() { selectingPlayer_ = false; }

    // ---- header and questions
    bool respondsToBtnBackTapped() const override { return true; }
    void btnBackTapped() override;
    void userSaidYes() override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // ---- state
    bool editingLineUp() const { return editingLineUp_; }
    bool selectingPlayer() const { return selectingPlayer_; }
    bool animatePlayers() const { return animatePlayers_; }
    int type() const { return type_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayContainerPlayers() const { return arrayContainerPlayers_; }
    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_; }
    // The card a container holds, or null.
    static std::shared_ptr<FootballerCardView> cardInContainer(const ui::View& container);
    // The picture last given to the formation button.
    const std::string& tacticImageName() const { return tacticImageName_; }

    const std::shared_ptr<ui::View>& viewAlignmentContainer() const { return viewAlignmentContainer_; }
    const std::shared_ptr<ui::View>& editingBackground() const { return editingBackground_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Button>& btnChangeAlignment() const { return btnChangeAlignment_; }
    const std::shared_ptr<ui::Button>& btnRecomendedAlignment() const { return btnRecomendedAlignment_; }
    const std::shared_ptr<ui::Button>& btnTactic() const { return btnTactic_; }
    const std::shared_ptr<ui::Button>& btnSwitch() const { return btnSwitch_; }
    const std::shared_ptr<ui::Button>& btnDrinks() const { return btnDrinks_; }

private:
    void enterEditing();
    void leaveEditing();
    // Edit mode ends without saving: the saved line-up's states come back.
    void abandonEditing();
    // The buttons and the editing shade as edit mode says.
    void setEditingControls();
    void setChangeButton(const char* reference, const char* imageName);
    void startWobble();
    void stopWobble();
    void slideContainersIn();
    void showHeaderValuesAsProvisional(bool provisional);
    void askAboutPicked(int type, const char* reference, const std::shared_ptr<Footballer>& picked);
    void openSubstitutePicker(const std::shared_ptr<Footballer>& changed);
    void showBigCard(const std::shared_ptr<Footballer>& footballer);

    std::vector<std::shared_ptr<ui::View>> arrayContainerPlayers_;
    std::shared_ptr<FootballersList> footballersList_;
    bool editingLineUp_ = false;
    bool selectingPlayer_ = false;
    bool animatePlayers_ = true;
    int type_ = kNoQuestion;
    std::string tacticImageName_;

    std::shared_ptr<ui::View> viewAlignmentContainer_, editingBackground_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::Button> btnChangeAlignment_, btnRecomendedAlignment_, btnTactic_, btnSwitch_, btnDrinks_;

    std::weak_ptr<HeaderView> listenedHeader_;
    // The big card a touch opened: a card hears its touch a moment late, so
    // a quick second tap reaches the pitch before that card covers it.
    std::weak_ptr<FootballerCardBigView> openedBigCard_;
    std::vector<base::Subscription> subscriptions_;
    base::Subscription shopPurchased_;
};
