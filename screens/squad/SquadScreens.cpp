#include "screens/squad/SquadScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/framework/HomeOpeners.h"
#include "screens/framework/SquadViews.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/ChangePlayerOverlay.h"
#include "screens/squad/EmployeeImproveView.h"
#include "screens/squad/EquipmentCell.h"
#include "screens/squad/FacilityCollectedOverlay.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardTouchReceiver.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/ImprovementView.h"
#include "screens/squad/ImprovementViewController.h"
#include "screens/squad/RecomendedLineUpOverlay.h"
#include "screens/squad/TacticsSelectionOverlay.h"
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"
#include "screens/squad/TechnicalTokenEquipmentsSectionView.h"
#include "screens/squad/TechnicalTokenFacilitiesSectionView.h"
#include "screens/squad/TechnicalTokenGeneralSectionView.h"
#include "screens/squad/SimulateImprovementViewController.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TechnicalTokenTrophiesSectionView.h"
#include "screens/squad/TrainingCell.h"
#include "screens/squad/TrainingViewController.h"
#include "screens/squad/TrophyView.h"
#include "screens/squad/WoWAnimationOverlay.h"

namespace SquadScreens {

namespace {

// Hands a card's touches to a holder of another subsystem. It rides on the
// card as an empty subview, so it lives exactly as long as the card that
// holds it weakly.
class CardTouchForwarder final : public ui::View, public FootballerCardTouchReceiver {
public:
    explicit CardTouchForwarder(std::function<void()> touched) : touched_(std::move(touched))
    {
        setHidden(true);
        setUserInteractionEnabled(false);
    }
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& /*card*/) override
    {
        if (touched_)
            touched_();
    }

private:
    std::function<void()> touched_;
};

std::shared_ptr<ui::View> makeCardOfLayout(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                           std::function<void()> touched, bool mini)
{
    auto card = FootballerCardView::makeWithNibName(nibName);
    if (mini)
        card->setIsMini(true);
    card->fillWithFootballer(footballer);
    card->startLoadingFace();
    auto forwarder = std::make_shared<CardTouchForwarder>(std::move(touched));
    card->addSubview(forwarder);
    card->setUpperView(std::weak_ptr<FootballerCardTouchReceiver>(forwarder));
    card->setUserInteractionEnabled(true);
    return card;
}

std::shared_ptr<ui::View> makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                   std::function<void()> touched)
{
    return makeCardOfLayout(nibName, footballer, std::move(touched), false);
}

std::shared_ptr<ui::View> makeMiniCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                       std::function<void()> touched)
{
    return makeCardOfLayout(nibName, footballer, std::move(touched), true);
}

} // namespace

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        FootballerCardView::registerClasses();
        KLViewController::registerScreenClass<AlignmentViewController>("AlignmentViewController");
        KLViewController::registerScreenClass<TrainingViewController>("TrainingViewController");
        KLViewController::registerScreenClass<ImprovementViewController>("ImprovementViewController");
        KLViewController::registerScreenClass<EmployeeImproveViewController>("EmployeeImproveViewController");
        ui::ClassRegistry::registerClass<TechnicalTokenOverlay>("TechnicalTokenOverlay");
        ui::ClassRegistry::registerClass<ChangePlayerOverlay>(ChangePlayerOverlay::kNibName);
        ui::ClassRegistry::registerClass<FootballerFilterOverlay>(FootballerFilterOverlay::kNibName);
        ui::ClassRegistry::registerClass<EmployeeImproveView>("EmployeeImproveView");
        ui::ClassRegistry::registerClass<TacticsSelectionOverlay>(TacticsSelectionOverlay::kNibName);
        ui::ClassRegistry::registerClass<RecomendedLineUpOverlay>(RecomendedLineUpOverlay::kNibName);
        ui::ClassRegistry::registerClass<EquipmentCell>(EquipmentCell::kNibName);
        ui::ClassRegistry::registerClass<FacilityCollectedOverlay>(FacilityCollectedOverlay::kNibName);
        ui::ClassRegistry::registerClass<TrainingCell>(TrainingCell::kNibName);
        ui::ClassRegistry::registerClass<TechnicalTokenGeneralSectionView>(TechnicalTokenGeneralSectionView::kNibName);
        ui::ClassRegistry::registerClass<TechnicalTokenAlignmentSectionView>(
            TechnicalTokenAlignmentSectionView::kNibName);
        ui::ClassRegistry::registerClass<TechnicalTokenEquipmentsSectionView>(
            TechnicalTokenEquipmentsSectionView::kNibName);
        ui::ClassRegistry::registerClass<TechnicalTokenTrophiesSectionView>(TechnicalTokenTrophiesSectionView::kNibName);
        ui::ClassRegistry::registerClass<TechnicalTokenFacilitiesSectionView>(
            TechnicalTokenFacilitiesSectionView::kNibName);
        ui::ClassRegistry::registerClass<TrophyView>(TrophyView::kNibName);
        ui::ClassRegistry::registerClass<ImprovementView>(ImprovementView::kNibName);
        KLViewController::registerScreenClass<SimulateImprovementViewController>(
            SimulateImprovementViewController::kNibName);
        ui::ClassRegistry::registerClass<WoWAnimationOverlay>(WoWAnimationOverlay::kNibName);
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
    SquadViews::setCardMaker(&makeCard);
    SquadViews::setMiniCardMaker(&makeMiniCard);
    SquadViews::setCardLabelsReader([](ui::View& card) {
        auto* footballerCard = dynamic_cast<FootballerCardView*>(&card);
        return footballerCard ? SquadViews::CardLabels{footballerCard->lblAttack(), footballerCard->lblDefense(),
                                                        footballerCard->lblLevel(), footballerCard->lblFootballerName(),
                                                        footballerCard->imgPosition()}
                              : SquadViews::CardLabels{};
    });
    HomeOpeners openers = HomeOpeners::installed();
    openers.showTechnicalToken = [](int idRival, int idTeam,
                                    std::function<void(const std::shared_ptr<MatchResults>&)> challenged) {
        TechnicalTokenOverlay::showWithIdRival(idRival, idTeam, false, std::move(challenged));
    };
    HomeOpeners::install(std::move(openers));
    SquadViews::setBigCardOpener([](const std::shared_ptr<Footballer>& footballer) {
        FootballerCardBigView::make(FootballerCardBigView::kNibName)->showFootballerBigCardViewWithFootballer(footballer);
    });
    SquadViews::setOwnPlayersOpener([] {
        auto sheet = TechnicalTokenOverlay::make();
        sheet->setShowedSection(TechnicalTokenOverlay::kPlayersSection);
        sheet->show();
    });
    SquadViews::setTeamSheetOpener([](int idRival, int idTeam, bool fromTournament, SquadViews::Challenged challenged) {
        TechnicalTokenOverlay::showWithIdRival(idRival, idTeam, fromTournament, std::move(challenged));
    });
}

} // namespace SquadScreens
