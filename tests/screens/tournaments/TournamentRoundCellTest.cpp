#include "platform/shell/layout/LayoutCheck.h"
#include "platform/ui/ImageView.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/Rival.h"
#include "screens/tournaments/TournamentRoundCell.h"
#include "tests/screens/tournaments/TournamentScreenTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

class TournamentRoundCellTest : public TournamentScreenTest {
protected:
    static std::shared_ptr<Rival> side(int id, int club, const std::string& name)
    {
        return Rival::initWithDictionary({{"id", id}, {"id_equipo", club}, {"nombre", name}});
    }
};

// The user's side of a fixture row is marked as soon as the row is filled,
// before the club's own highlight comes from the content network: the
// built-in one then stands in, drawn in the half row a side has without
// losing its shape, on every device.
TEST_F(TournamentRoundCellTest, TheUsersSideIsMarkedInItsHalfRowBeforeTheClubsOwnPictureComes)
{
    if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
        base::setResourcesDirectory(build_paths::builtResources());
    for (const DeviceCase& each : everyDevice()) {
        becomeDevice(each);
        for (const bool userAtHome : {true, false}) {
            SCOPED_TRACE(testing::Message() << each.name << (userAtHome ? ": at home" : ": away"));
            auto match = Match::initWithDictionary(Json::object(), 1, "p1");
            auto user = side(1, 1, "Kolvane FC"), rival = side(201, 11, "Rival 1");
            match->setLocalRival(userAtHome ? user : rival);
            match->setVisitorRival(userAtHome ? rival : user);
            auto cell = TournamentRoundCell::make();
            cell->fillWithMatch(match, false, false);

            const auto& marked = userAtHome ? cell->imgLocalBackground() : cell->imgVisitorBackground();
            ASSERT_TRUE(marked->isHighlighted());
            ASSERT_TRUE(marked->highlightedImage()) << "the user's side is marked";
            EXPECT_GT(marked->highlightedImage()->size().width, marked->bounds().width())
                << "the built-in highlight, a whole row's art, stands in";
            for (const auto& fault : shell::checkLayout(*cell))
                EXPECT_NE(fault.check, "stretched") << fault.path << ": " << fault.detail;
        }
    }
}

} // namespace
