/*
 * Checks how the club menu opens its four child screens, whether asked from elsewhere in the
 * program or by its own buttons, and which buttons the section flags leave on it. The fixture
 * routes the children to small local screens, so the stack of the club tab can be read as a list
 * of names. A child asked for from outside is kept as a pending number until the menu has
 * appeared, and goes back to 0 once it has been dealt with. The table at the end replaces the
 * flags and makes the menu appear again to have them read.
 */
#include "screens/framework/ClubController.h"

#include "Managers/UserManager.h"
#include "screens/framework/MenuButton.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The position in this list ties everything together: the template index of a child, the route
// that opens it and the menu button at the same place. Reordering it means changing the routes in
// SetUp too.
const std::vector<std::string> kChildren = {"AlignmentViewController", "TrainingViewController",
                                            "ImprovementViewController", "EmployeeImproveViewController"};

// The club screens of the squad subsystem, stood in for: one class per child,
// so the club stack tells them apart as it does the program's.
template <std::size_t Child>
class ClubChild : public KLViewController {
public:
    static constexpr int kSelection = 1;
    // The factory passes a nib name, which is not used here: the name the tests compare comes from
    // the list, through the template index.
    explicit ClubChild(const std::string&) {}
    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override { return kChildren[Child]; }
};

template <std::size_t Child>
void openClubChild()
{
    // As a plain function without arguments it can be stored as a route by its address, with the
    // child fixed at compile time.
    KLViewController::createControllerAutomaticallyWithNibName<ClubChild<Child>>(kChildren[Child]);
}

class ClubControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Json texts = screenTexts();
        texts["seccion"]["alineacion"] = "Line-up";
        texts["seccion"]["entrenamiento"] = "Training";
        texts["seccion"]["mejorar_jugador"] = "Improve";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // The children's routes open the stand-ins.
        TestNavigator& routes = TestNavigator::install();
        // Index 0 to 3 must follow the order of kChildren, or the button test would find the wrong
        // name on the stack.
        routes.alignment = &openClubChild<0>;
        routes.training = &openClubChild<1>;
        routes.improvement = &openClubChild<2>;
        routes.employeeImprove = &openClubChild<3>;
        // Both optional entries are switched on before the tab bar is shown, so a test starts from
        // the full menu unless it sets other flags.
        setFlags(1, 1);
        showTabBar();
    }

    static void setFlags(int improvePlayer, int improveEmployee)
    {
        // Replaces the whole record of section flags, not just the two values named here.
        UserManager::sharedManager().setSection_buttons(
            {{"equipo", {{"mejorar_jugador", improvePlayer}, {"mejorar_empleado", improveEmployee}}}});
    }

    std::shared_ptr<ClubController> menu() const
    {
        // The menu is the bottom controller of the club stack. front() needs a stack that is not
        // empty, so the club tab must have received its menu before this is called.
        return std::dynamic_pointer_cast<ClubController>(tabBar->navClub()->viewControllers().front());
    }

    std::vector<std::string> clubStack() const
    {
        std::vector<std::string> names;
        for (const auto& controller : tabBar->navClub()->viewControllers())
            names.push_back(std::dynamic_pointer_cast<KLViewController>(controller)->getControllerName());
        return names;
    }

    std::vector<std::string> shownTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& entry : menu()->menuButtons())
            titles.push_back(std::dynamic_pointer_cast<MenuButton>(entry)->currentTitle());
        return titles;
    }
};

TEST_F(ClubControllerTest, AChildAskedForBeforeTheMenuExistsOpensOnTopOfANewMenuOnce)
{
    // The club tab has not been visited yet, so the call below has to bring the menu into being as
    // well as the child.
    ASSERT_EQ(tabBar->selectedIndex(), 0);
    ClubController::createControllerAutomaticallyWithNibName("ClubController", ClubController::kTraining);
    advance(1.0);
    EXPECT_EQ(tabBar->selectedIndex(), 1);
    EXPECT_EQ(clubStack(), (std::vector<std::string>{"Club", "TrainingViewController"}));
    EXPECT_EQ(ClubController::pendingControllerSon(), 0);

    // Back on the menu: the child is not opened again.
    tabBar->navClub()->popViewController(false);
    // The appearance is triggered by hand after the pop. Were the child still pending, it would be
    // pushed again and the stack would hold two names.
    menu()->viewWillAppear(false);
    advance(1.0);
    EXPECT_EQ(clubStack(), (std::vector<std::string>{"Club"}));
}

TEST_F(ClubControllerTest, AnExistingMenuSelectsTheClubTabFirstThenOpensTheChild)
{
    tabBar->setSelectedIndex(1);
    advance(1.0);
    // Visiting the club tab and leaving it again gives the starting point of this test: a menu
    // that exists while another tab is selected.
    tabBar->setSelectedIndex(0);
    advance(1.0);
    ASSERT_TRUE(menu());
    const auto existing = menu();

    // The factory hands back the menu already there, so no second one ends up on the stack.
    EXPECT_EQ(ClubController::createControllerAutomaticallyWithNibName("ClubController", ClubController::kImproveEmployee),
              existing);
    advance(1.0);
    EXPECT_EQ(tabBar->selectedIndex(), 1);
    EXPECT_EQ(clubStack(), (std::vector<std::string>{"Club", "EmployeeImproveViewController"}));
    EXPECT_EQ(ClubController::pendingControllerSon(), 0);
}

TEST_F(ClubControllerTest, AnUnknownChildOpensNothingAndIsForgotten)
{
    // One number above and one below those the menu knows. Both must leave 0 behind, or the
    // request would come up again at a later appearance.
    for (int son : {5, -1}) {
        SCOPED_TRACE(son);
        ClubController::createControllerAutomaticallyWithNibName("ClubController", son);
        advance(1.0);
        EXPECT_EQ(clubStack(), (std::vector<std::string>{"Club"}));
        EXPECT_EQ(ClubController::pendingControllerSon(), 0);
    }
}

TEST_F(ClubControllerTest, EachButtonOpensItsScreen)
{
    tabBar->setSelectedIndex(1);
    advance(1.0);
    for (std::size_t k = 0; k < kChildren.size(); ++k) {
        SCOPED_TRACE(k);
        auto button = std::dynamic_pointer_cast<MenuButton>(menu()->menuButtons().at(k));
        EXPECT_TRUE(tap(*button));
        advance(1.0);
        EXPECT_EQ(clubStack(), (std::vector<std::string>{"Club", kChildren[k]}));
        // Back to the bare menu, so the next button is tapped on the visible menu and its child
        // lands directly above "Club".
        tabBar->navClub()->popToRootViewController(false);
    }
}

struct FlagsCase {
    std::string name;
    Json sectionButtons;
    std::vector<std::string> titles;
};

class ClubControllerFlagsTable : public ClubControllerTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ClubControllerFlagsTable, EachFlagAtZeroTakesAwayTheEntryItNames)
{
    tabBar->setSelectedIndex(1);
    advance(1.0);
    // All four entries are there first, so a shorter list further down shows that entries were
    // removed and not that they never came.
    ASSERT_EQ(shownTitles().size(), 4u);
    UserManager::sharedManager().setSection_buttons(GetParam().sectionButtons);
    // The next appearance reads the flags again.
    menu()->viewWillAppear(false);
    EXPECT_EQ(shownTitles(), GetParam().titles);
}

// The titles are the texts in capitals: "Line-up" becomes "LINE-UP". Flags given as the texts "1"
// and "0" count like the numbers. A missing flag counts as off: without a club record, or with no
// record at all, only the two entries that have no flag remain.
INSTANTIATE_TEST_SUITE_P(
    Table, ClubControllerFlagsTable,
    ::testing::Values(
        FlagsCase{"bothOn",
                  {{"equipo", {{"mejorar_jugador", 1}, {"mejorar_empleado", 1}}}},
                  {"LINE-UP", "TRAINING", "IMPROVE", "HIRE"}},
        FlagsCase{"improvementOff",
                  {{"equipo", {{"mejorar_jugador", 0}, {"mejorar_empleado", 1}}}},
                  {"LINE-UP", "TRAINING", "HIRE"}},
        FlagsCase{"employeesOff",
                  {{"equipo", {{"mejorar_jugador", 1}, {"mejorar_empleado", 0}}}},
                  {"LINE-UP", "TRAINING", "IMPROVE"}},
        FlagsCase{"bothOff", {{"equipo", {{"mejorar_jugador", 0}, {"mejorar_empleado", 0}}}}, {"LINE-UP", "TRAINING"}},
        FlagsCase{"flagsAsTexts",
                  {{"equipo", {{"mejorar_jugador", "1"}, {"mejorar_empleado", "0"}}}},
                  {"LINE-UP", "TRAINING", "IMPROVE"}},
        FlagsCase{"noClubRecord", {{"inicio", Json::object()}}, {"LINE-UP", "TRAINING"}},
        FlagsCase{"noRecordAtAll", nullptr, {"LINE-UP", "TRAINING"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
