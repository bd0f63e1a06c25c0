#include "tests/support/viewclasses/InterfaceFiles.h"

#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibLoader.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/MoreController.h"
#include "screens/framework/RootViewController.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/LeaguePrizesViewController.h"
#include "screens/leagues/LeagueRankingViewController.h"
#include "screens/leagues/LeagueRoundViewController.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/MatchLineupViewController.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/VacanciesViewController.h"
#include "screens/market/AuctionViewController.h"
#include "screens/market/BankViewController.h"
#include "screens/market/LicensesViewController.h"
#include "screens/social/PartnersViewController.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/ImprovementViewController.h"
#include "screens/squad/SimulateImprovementViewController.h"
#include "screens/squad/TrainingViewController.h"
#include "screens/tournaments/PlayTournamentViewController.h"
#include "screens/tournaments/SprintOpponentsViewController.h"
#include "screens/tournaments/SprintRewardsViewController.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentPackViewController.h"
#include "screens/tournaments/TournamentViewController.h"

#include <filesystem>
#include <functional>
#include <map>

namespace testing_interfaces {

namespace {

// The owner the platform shell's tests give the sample screen.
struct SampleScreenOwner : ui::NibObject {
    std::shared_ptr<ui::Label> lblMessage;
    std::shared_ptr<ui::Button> btnAction;
    void bindOutlets(ui::NibBinder& nib) override
    {
        nib.outlet("lblMessage", lblMessage);
        nib.outlet("btnAction", btnAction);
        // The empty handler gives the action a binding; a tap on the sample screen changes
        // nothing.
        nib.action("actionTapped", [] {});
    }
};

// The screens whose files they own, as the navigator makes them (the class
// of the file's name, made from the file).
using MakeScreen = std::function<std::shared_ptr<KLViewController>(const std::string& nibName)>;

// Builds one row of the table. The name is passed in because some screens carry a kNibName and
// others are listed by a literal. Only the maker is stored, so no screen is made until a lookup
// calls it.
template <class Screen>
std::pair<std::string, MakeScreen> screen(std::string name)
{
    return {std::move(name), KLViewController::screenClass<Screen>().make};
}

// The table is built at the first call and shared, read-only, by later ones. Keys are matched
// exactly, so each must be the name without its device suffix, as interfaceNames() gives it.
const std::map<std::string, MakeScreen>& screens()
{
    static const std::map<std::string, MakeScreen> makers = {
        screen<PartnersViewController>("PartnersViewController"),
        screen<LeagueViewController>(LeagueViewController::kNibName),
        screen<VacanciesViewController>(VacanciesViewController::kNibName),
        screen<ChallengeViewController>("ChallengeViewController"),
        screen<MatchResultsViewController>(MatchResultsViewController::kNibName),
        screen<MatchLineupViewController>(MatchLineupViewController::kNibName),
        screen<LeagueRankingViewController>(LeagueRankingViewController::kNibName),
        screen<LeagueRoundViewController>(LeagueRoundViewController::kNibName),
        screen<LeaguePrizesViewController>(LeaguePrizesViewController::kNibName),
        screen<RootViewController>("RootViewController"),
        screen<ClubController>("ClubController"),
        screen<FinanceController>("FinanceController"),
        screen<MoreController>("MoreController"),
        screen<TournamentPackViewController>("TournamentPackViewController"),
        screen<SprintViewController>("SprintViewController"),
        screen<TournamentViewController>(TournamentViewController::kNibName),
        screen<PlayTournamentViewController>(PlayTournamentViewController::kNibName),
        screen<SprintOpponentsViewController>("SprintOpponentsViewController"),
        screen<SprintRewardsViewController>("SprintRewardsViewController"),
        screen<AlignmentViewController>("AlignmentViewController"),
        screen<TrainingViewController>("TrainingViewController"),
        screen<ImprovementViewController>("ImprovementViewController"),
        screen<EmployeeImproveViewController>("EmployeeImproveViewController"),
        screen<SimulateImprovementViewController>(SimulateImprovementViewController::kNibName),
        screen<AuctionViewController>("AuctionViewController"),
        screen<LicensesViewController>("LicensesViewController"),
        screen<BankViewController>("BankViewController"),
    };
    return makers;
}

} // namespace

// Collects into a set, so the names come out sorted and once each, whatever order the folder is
// read in. A missing folder throws from the directory iterator.
std::set<std::string> interfaceNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(base::resourcesDirectory() / "interfaces")) {
        if (entry.path().extension() != ".json")
            continue;
        std::string name = entry.path().stem().string();
        // The suffixes are tried in this order, once each: "X-568h~ipad" loses both and gives "X",
        // while "X~ipad-568h" loses only its end and gives "X~ipad". The size check keeps a name
        // that is nothing but a suffix from becoming empty.
        for (const std::string suffix : {"~ipad", "-568h"})
            if (name.size() > suffix.size() && name.ends_with(suffix))
                name.erase(name.size() - suffix.size());
        names.insert(name);
    }
    return names;
}

LoadedInterface loadAsTheProgramDoes(const std::string& name)
{
    LoadedInterface loaded;
    if (const auto maker = screens().find(name); maker != screens().end()) {
        auto screen = maker->second(name);
        screen->loadView();
        loaded.views.push_back(screen->view());
        // Moved last, since the view is read through this pointer just above; the result then
        // keeps the screen alive along with its view.
        loaded.owner = std::move(screen);
        return loaded;
    }
    if (name == "SampleScreen") {
        auto owner = std::make_shared<SampleScreenOwner>();
        // The loader gets only a raw pointer to the owner, so the shared pointer has to outlive
        // the load and then go into the result, where it keeps the outlets.
        loaded.views.push_back(ui::NibLoader::loadView(name, owner.get()));
        loaded.owner = std::move(owner);
        return loaded;
    }
    // Objects that are not views are skipped, so the list of views can come back empty.
    for (const auto& object : ui::NibLoader::load(name))
        if (auto view = std::dynamic_pointer_cast<ui::View>(object))
            loaded.views.push_back(std::move(view));
    return loaded;
}

} // namespace testing_interfaces
