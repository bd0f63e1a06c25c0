/*
 * Runs the team sheet's frame: it builds one section at a time in the container, fills it from the
 * sheet's record and keeps the section buttons in step. A tap goes through sectionButtonTapped to
 * showSection, which drops the old section view and makes a new one, so no section keeps its state
 * between visits. A challenge result comes back from a section through challengeTouchDown, which
 * passes it to the base class, then the delegate, and finally posts the notification to close.
 */
#include "screens/squad/TechnicalTokenOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"
#include "screens/squad/TechnicalTokenEquipmentsSectionView.h"
#include "screens/squad/TechnicalTokenGeneralSectionView.h"
#include "screens/squad/records/FootballersList.h"

namespace {

// Hands a sheet's challenge to a caller's block.
class BlockDelegate final : public TechnicalTokenViewDelegate {
public:
    explicit BlockDelegate(std::function<void(const std::shared_ptr<MatchResults>&)> block) : block_(std::move(block)) {}
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result) override
    {
        // Calling an empty std::function would throw, so an empty block is skipped.
        if (block_)
            block_(result);
    }

private:
    std::function<void(const std::shared_ptr<MatchResults>&)> block_;
};

} // namespace

std::shared_ptr<TechnicalTokenOverlay> TechnicalTokenOverlay::make()
{
    return Kolvane::makeViewWithNibName<TechnicalTokenOverlay>(kNibName);
}

void TechnicalTokenOverlay::showWithIdRival(int idRival, int idTeam, bool fromTournament,
                                            std::function<void(const std::shared_ptr<MatchResults>&)> challenged)
{
    auto sheet = make();
    if (challenged) {
        // The sheet keeps its delegate only weakly, so it must own this one itself; otherwise the
        // block would be gone as soon as this function returned. It is set before the sheet is
        // shown, ready for the first challenge.
        sheet->ownedDelegate_ = std::make_shared<BlockDelegate>(std::move(challenged));
        sheet->setDelegate(sheet->ownedDelegate_);
    }
    sheet->showWithIdRival(idRival, idTeam, fromTournament);
}

void TechnicalTokenOverlay::bindOutlets(ui::NibBinder& nib)
{
    TechnicalTokenViewControllerCore::bindOutlets(nib);
    nib.outlet("lblSectionTitle", lblSectionTitle_);
    nib.outlet("viewContainer", viewContainer_);
    nib.outletCollection("arraySectionButtons", arraySectionButtons_);
    nib.outlet("btnClose", btnClose_);
    auto self = base::weakSelf(this);
    nib.action("sectionButtonTapped", [self](ui::Control& sender) {
        if (auto sheet = self.lock())
            sheet->sectionButtonTapped(sender);
    });
    nib.action("closeTapped", [self] {
        if (auto sheet = self.lock())
            sheet->hide();
    });
}

void TechnicalTokenOverlay::awakeFromNib()
{
    TechnicalTokenViewControllerCore::awakeFromNib();
    lblSectionTitle_->setText(I18nManager::getTextWithSection("seccion", "ficha_equipo"));
    // The order follows the section numbers 0 to 2, as a button's index is the section it opens.
    const char* titles[] = {"general", "jugadores", "equipamientos"};
    for (std::size_t k = 0; k < arraySectionButtons_.size() && k < 3; ++k)
        arraySectionButtons_[k]->setTitle(I18nManager::getTextWithSection("comun", titles[k]));
    growPanelOnWidePhone();
}

void TechnicalTokenOverlay::growPanelOnWidePhone()
{
    // Panel and container grow once for both tables, so the two sections must agree on the amount;
    // the build stops if they ever differ.
    static_assert(TechnicalTokenAlignmentSectionView::kWidePhoneGrowth ==
                  TechnicalTokenEquipmentsSectionView::kWidePhoneGrowth);
    if (!VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice())
        return;
    for (const auto& view : {contentView(), viewContainer_}) {
        if (!view)
            continue;
        gfx::Rect frame = view->frame();
        // The growth is added to the current height, so a second call would add it again: 300
        // becomes 385, then 470. It is called once, on waking from the interface file.
        frame.size.height += TechnicalTokenAlignmentSectionView::kWidePhoneGrowth;
        view->setFrame(frame);
    }
}

std::shared_ptr<TechnicalTokenSectionView> TechnicalTokenOverlay::makeSection(int section)
{
    std::weak_ptr<TechnicalTokenViewControllerCore> self = base::weakSelf(this);
    if (section == kGeneralSection) {
        auto general = TechnicalTokenGeneralSectionView::make();
        general->setParent(self);
        return general;
    }
    if (section == kPlayersSection) {
        const UserManager& user = UserManager::sharedManager();
        auto players = std::make_shared<FootballersList>();
        // The own sheet copies the players from UserManager, while another manager's are read from
        // the "plantilla" of the record on display.
        const bool own = VSMSafeAccess::vsm_stringForKey(userDictionary(), "id") == user.userId();
        if (own) {
            // If the own list is not there yet, the section gets an empty list rather than a null
            // one.
            if (user.footballersList())
                players->fillwithFootballersList(*user.footballersList());
        } else {
            players = FootballersList::initWithFootballersDictionary(
                VSMSafeAccess::vsm_dictRefForKey(userDictionary(), "plantilla"), Footballer::kTypeOtherManager,
                FootballersList::kOrderByPlace);
        }
        auto alignment = TechnicalTokenAlignmentSectionView::makeViewWithNibName(
            TechnicalTokenAlignmentSectionView::kNibName, players, TechnicalTokenAlignmentSectionView::kFilterType);
        alignment->setParent(base::sharedSelf(this));
        return alignment;
    }
    // Every other number ends here, so showSection limits the range before it calls this.
    return TechnicalTokenEquipmentsSectionView::make();
}

void TechnicalTokenOverlay::showSection(int section)
{
    // A number outside the three sections falls back to the general one: both -1 and 3 become 0.
    if (section < kGeneralSection || section > kEquipmentSection)
        section = kGeneralSection;
    if (viewSection_)
        viewSection_->removeFromSuperview();
    viewSection_ = makeSection(section);
    if (viewSection_) {
        // The section is a child of the container, so it takes the container's bounds, which start
        // from its own origin, and not its frame.
        viewSection_->setFrame(viewContainer_->bounds());
        viewContainer_->addSubview(viewSection_);
    }
    if (viewSection_)
        viewSection_->fillWithUserDictionary(userDictionary(), isUser(), comesFromTournament());
    // Exactly the button of this section is left selected, which sectionButtonTapped relies on.
    // showedSection_ is not changed here.
    for (std::size_t k = 0; k < arraySectionButtons_.size(); ++k)
        arraySectionButtons_[k]->setSelected(int(k) == section);
}

void TechnicalTokenOverlay::sectionButtonTapped(ui::Control& sender)
{
    for (std::size_t k = 0; k < arraySectionButtons_.size(); ++k) {
        if (arraySectionButtons_[k].get() != &sender)
            continue;
        // A tap on the section already on display is ignored, so it is not built and filled again.
        if (!arraySectionButtons_[k]->isSelected())
            showSection(int(k));
        return;
    }
}

void TechnicalTokenOverlay::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    // Closing may drop the last other reference to this sheet, so it holds itself until the end.
    // The notification also needs it as its sender.
    auto keep = shared_from_this();
    TechnicalTokenViewControllerCore::challengeTouchDown(result);
    // The delegate is weak and may be gone; the sheet is closed all the same.
    if (auto told = delegate())
        told->challengeTouchDown(result);
    base::NotificationCenter::defaultCenter().post(kMustBeClosedNotification, keep);
}

void TechnicalTokenOverlay::disableEquipmentButton()
{
    // The interface file may bind fewer than three buttons, and the index below needs the third.
    if (arraySectionButtons_.size() <= std::size_t(kEquipmentSection))
        return;
    const auto& button = arraySectionButtons_[kEquipmentSection];
    button->setAlpha(0.2);
    button->setEnabled(false);
    button->setBackgroundColor(gfx::Color::rgb255(255, 0, 0));
}
