#include "screens/social/MessagesOverlay.h"

#include "platform/device/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/social/NotebookCell.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/social/SocialScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// One message record as the server sends it, with every text derived from the id so a row can be
// recognised: id 2 gives "Title 2", "Sender 2", the date "12/12" and an "especial" of 20. Keeping
// "especial" different from the id shows up a request that mixes the two.
Json message(int id, int type, bool read, int linkType, const std::string& link = "")
{
    return {{"id", id},
            {"especial", id * 10},
            {"tipo", type},
            {"leido", read ? 1 : 0},
            {"enlace_seccion", linkType},
            {"enlace", link},
            {"titulo", "Title " + std::to_string(id)},
            {"remitente", "Sender " + std::to_string(id)},
            {"fecha", "1" + std::to_string(id) + "/12"},
            {"desc", "Text of message " + std::to_string(id)},
            {"imagen", ""}};
}

// The envelope shared by the accepted answers about messages: status 0 and the full list under
// "datos".
Json answerWith(Json messages) { return {{"status", 0}, {"datos", {{"mensajes", std::move(messages)}}}}; }

class MessagesOverlayTest : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        TestNavigator& league = TestNavigator::install();
        // Records the team id instead of opening the challenges screen, so a deep link can be
        // checked by what it asked for.
        league.challenges = [this](int idTeam) { challengesOpened.push_back(idTeam); };
    }

    void addTexts(Json& texts) override
    {
        texts["seccion"]["mensajes"] = "Messages";
        texts["mensajes"] = {{"sin_mensajes", "No messages"},
                             {"competicion", "Competition"},
                             {"eliminar_todos", "Delete every message?"}};
        // Merged rather than assigned, so the common texts already loaded by the base fixture stay
        // in place.
        texts["comun"].update({{"eliminar", "Delete"}, {"eliminar_todos", "Delete all"}, {"ir", "Go"}});
    }

    // The tray made and shown with the first answer in place.
    std::shared_ptr<MessagesOverlay> open(Json messages)
    {
        // Queued before the tray exists, since its request goes out while it is being made and
        // shown.
        server.server().enqueue("mensajes", "dame_datos", Answer::json(answerWith(std::move(messages))));
        auto tray = MessagesOverlay::make();
        tray->show();
        finishAnimations();
        EXPECT_TRUE(waitForRequests("mensajes", 1));
        settle();
        // The rows are built this long after the answer. Without the step a test would start on a
        // list that is not there yet.
        advance(MessagesOverlay::kRebuildDelay);
        return tray;
    }

    // The tray's requests share the script "mensajes" and differ only in "op", so they are sorted
    // out by that field. Forms keep the order in which the server holds them.
    std::vector<std::map<std::string, std::string>> forms(const std::string& op)
    {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& request : server.server().requestsFor("mensajes"))
            if (request.form.count("op") && request.form.at("op") == op)
                found.push_back(request.form);
        return found;
    }

    // The number of rows comes from the table and the ids from the data source, so this reads the
    // list after filtering and relies on the two agreeing.
    static std::vector<int> rowIds(MessagesOverlay& tray)
    {
        std::vector<int> ids;
        const int rows = tray.tableView()->numberOfRowsInSection(0);
        for (int row = 0; row < rows; ++row)
            ids.push_back(tray.dataSource()[std::size_t(row)]->myId());
        return ids;
    }

    // Layout runs first so that the table has made its cells. The result is null when the row has
    // no NotebookCell, which callers that touch the cell at length assert first.
    std::shared_ptr<NotebookCell> row(MessagesOverlay& tray, int index)
    {
        tray.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<NotebookCell>(
            tray.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    // Drags a row 120 points to the left in two moves, which brings up its delete button. The
    // ASSERT inside ends only this helper and not the test, so callers check the outcome
    // themselves.
    void swipeToDelete(MessagesOverlay& tray, int index)
    {
        auto cell = row(tray, index);
        ASSERT_TRUE(cell);
        // Touches are sent in window coordinates, so a point inside the cell is converted first.
        const gfx::Point from = cell->convertPointToView({200, 30}, window.get());
        window->sendTouch(ui::TouchPhase::Began, from);
        window->sendTouch(ui::TouchPhase::Moved, {from.x - 60, from.y});
        window->sendTouch(ui::TouchPhase::Moved, {from.x - 120, from.y});
        window->sendTouch(ui::TouchPhase::Ended, {from.x - 120, from.y});
    }

    // Team ids passed to the challenges opener, in order.
    std::vector<int> challengesOpened;
};

TEST_F(MessagesOverlayTest, TheAnswerSetsTheUnreadCountAndTheFiltersHideTheirTypes)
{
    // Starts at a wrong 9, so the 2 expected below can only come from counting the unread messages
    // of the answer (ids 1 and 3).
    UserManager::sharedManager().setNumUnreadMessages(9);
    auto tray = open({message(1, 1, false, 1), message(2, 2, true, 1), message(3, 3, false, 1)});
    const auto sent = forms("dame_datos");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 2);
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tray->lblNoMessages()->text(), "");
    EXPECT_EQ(tray->lblTitleSection()->text(), "Messages");
    EXPECT_EQ(row(*tray, 0)->backgroundName(), std::string(NotebookCell::kUnreadBackground));
    EXPECT_EQ(row(*tray, 1)->backgroundName(), std::string(NotebookCell::kReadBackground));

    // A tap on a filter hides its type. The team filter takes out message 2 and leaves 1 and 3,
    // the other two filters empty the list, and a second tap on the team one brings message 2
    // back.
    ASSERT_TRUE(tap(*tray->filterButton(MessagesOverlay::kFilterTeam)));
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1, 3}));
    ASSERT_TRUE(tap(*tray->filterButton(MessagesOverlay::kFilterCompetition)));
    ASSERT_TRUE(tap(*tray->filterButton(MessagesOverlay::kFilterFinances)));
    EXPECT_TRUE(rowIds(*tray).empty());
    EXPECT_EQ(tray->lblNoMessages()->text(), "") << "the filters do not make the tray empty";
    ASSERT_TRUE(tap(*tray->filterButton(MessagesOverlay::kFilterTeam)));
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{2}));
}

// Types the tray has no filter for are listed with the competition ones, so
// no filter index ever points past the three buttons.
TEST_F(MessagesOverlayTest, TypesWithoutAFilterAreListedAsCompetition)
{
    auto tray = open({message(1, 0, true, 1), message(2, 7, true, 1), message(3, -4, true, 1), "not a message",
                      message(4, 2, true, 1)});
    EXPECT_EQ(tray->arrayMessages().size(), 4u) << "an entry that is no record is left out";
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1, 2, 3, 4}));
    // The record's own type is rewritten, not just its place in the list: 0, 7 and -4 all read as
    // competition afterwards.
    for (int index : {0, 1, 2})
        EXPECT_EQ(tray->dataSource()[std::size_t(index)]->type(), KLMessage::kTypeCompetition);
    // Hiding the competition type takes the three rewritten messages with it and leaves only id 4,
    // whose type 2 was known from the start.
    ASSERT_TRUE(tap(*tray->filterButton(MessagesOverlay::kFilterCompetition)));
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{4}));
}

TEST_F(MessagesOverlayTest, AnEmptyOrBrokenAnswerShowsTheNoticeAndZeroUnread)
{
    // An empty list, a string and a null where the list belongs must all read as no messages.
    for (const Json& broken : {Json(Json::array()), Json("mensajes"), Json(nullptr)}) {
        SCOPED_TRACE(broken.dump());
        // Set again in each pass, so the zero below comes from this answer and not from the one
        // before.
        UserManager::sharedManager().setNumUnreadMessages(3);
        server.server().enqueue("mensajes", "dame_datos",
                                Answer::json({{"status", 0}, {"datos", {{"mensajes", broken}}}}));
        auto tray = MessagesOverlay::make();
        tray->show();
        const std::size_t before = server.server().requestsFor("mensajes").size();
        ASSERT_TRUE(waitForRequests("mensajes", before));
        settle();
        advance(MessagesOverlay::kRebuildDelay);
        EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 0);
        EXPECT_EQ(tray->lblNoMessages()->text(), "No messages");
        EXPECT_EQ(tray->tableView()->numberOfRowsInSection(0), 0);
        tray->hide();
        finishAnimations();
    }
}

TEST_F(MessagesOverlayTest, OpeningAnUnreadMessageMarksItReadWithoutSpinner)
{
    // Message 1 is unread and in row 0, message 2 is read and in row 1. Link type 5 is kept in the
    // later answer too, so only the read mark differs.
    auto tray = open({message(1, 2, false, 5), message(2, 3, true, 1)});
    EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 1);

    // A read message: the detail, nothing sent.
    tray->openMessageAtRow(1);
    EXPECT_TRUE(tray->isShowingDetail());
    EXPECT_EQ(tray->lblTitle()->text(), "Title 2");
    EXPECT_EQ(tray->lblSender()->text(), "Sender 2");
    // Leaves time for a request that should not be sent; checking at once would pass even if one
    // were on its way.
    settle();
    EXPECT_TRUE(forms("lee_mensaje").empty());
    tray->volver();
    EXPECT_FALSE(tray->isShowingDetail());

    // The unread one: "lee_mensaje" without the spinner; its answer redraws
    // the row as read and lowers the count, the detail stays.
    server.server().enqueue("mensajes", "lee_mensaje",
                            Answer::json(answerWith({message(1, 2, true, 5), message(2, 3, true, 1)})));
    // Clears the spinner that loading the list may have left, so one found below would belong to
    // "lee_mensaje".
    KLRequestHandler::sharedHandler()->setLoadingOverlay(nullptr);
    tray->openMessageAtRow(0);
    // Two in total: the first load and this one.
    ASSERT_TRUE(waitForRequests("mensajes", 2));
    settle();
    const auto read = forms("lee_mensaje");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].at("id_mensaje"), "1");
    EXPECT_EQ(read[0].at("especial"), "10");
    EXPECT_FALSE(KLRequestHandler::sharedHandler()->loadingOverlay()) << "no spinner";
    EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 0);
    // No kRebuildDelay has passed here. Unlike a deletion, reading a message redraws its row as
    // soon as the answer is in.
    EXPECT_EQ(row(*tray, 0)->backgroundName(), std::string(NotebookCell::kReadBackground));
    EXPECT_TRUE(tray->isShowingDetail());
    EXPECT_EQ(tray->lblTitle()->text(), "Title 1");

    // The row is deselected a second after the tap.
    tray->tableView()->selectRowAtIndexPath(ui::IndexPath::forRow(0, 0), false);
    tray->openMessageAtRow(0);
    // Stops a tenth of a second short to show that the row is still selected; the next step
    // completes the delay exactly.
    advance(MessagesOverlay::kDeselectDelay - 0.1);
    EXPECT_TRUE(tray->tableView()->indexPathForSelectedRow().has_value());
    advance(0.1);
    EXPECT_FALSE(tray->tableView()->indexPathForSelectedRow().has_value());
}

TEST_F(MessagesOverlayTest, TheDetailCurlsUpAndDownOverTheWholeTray)
{
    auto tray = open({message(1, 1, true, 1)});
    tray->openMessageAtRow(0);
    // The animation sits on the layer of the tray itself, not on the detail's, which is what makes
    // the whole panel turn.
    auto curl = tray->layer()->animationForKey("transition");
    ASSERT_TRUE(curl);
    EXPECT_DOUBLE_EQ(curl->duration(), MessagesOverlay::kPageCurlDuration);
    advance(MessagesOverlay::kPageCurlDuration);
    EXPECT_FALSE(tray->layer()->animationForKey("transition"));
    tray->volver();
    curl = tray->layer()->animationForKey("transition");
    ASSERT_TRUE(curl);
    EXPECT_DOUBLE_EQ(curl->duration(), MessagesOverlay::kPageCurlDuration);
    // The state changes at once, while the page is still curling back.
    EXPECT_FALSE(tray->isShowingDetail());
    EXPECT_EQ(tray->lblTitle()->text(), "Title 1") << "the detail keeps its texts until the next answer";
}

// Expected look of the detail for one link type. Without a link the Go button goes away and the
// text takes over its room: 160 instead of 120, so 40 more.
struct LinkCase {
    const char* name;
    int linkType;
    bool goShown;
    double textHeight;
};

TEST_F(MessagesOverlayTest, LinkTypesDecideTheGoButtonAndTheTextHeight)
{
    const LinkCase cases[] = {
        {"web link", 0, true, 120},
        {"deep link", 5, true, 120},
        {"no link", 1, false, 160},
    };
    std::vector<Json> list;
    // Row i shows the message with id i + 1. All are marked read, so opening them sends nothing,
    // and all carry the same address, so only the link type can decide about Go.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        list.push_back(message(int(i) + 1, 1, true, cases[i].linkType, "https://club.example/news"));
    auto tray = open(list);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        tray->openMessageAtRow(int(i));
        EXPECT_EQ(tray->newsLinkType(), cases[i].linkType);
        EXPECT_EQ(!tray->btnGo()->isHidden(), cases[i].goShown);
        EXPECT_DOUBLE_EQ(tray->txtViewDescription()->frame().height(), cases[i].textHeight);
        EXPECT_FALSE(tray->imgMessage()->isHidden());
        // Back to the list before the next row, so each case starts from a closed detail.
        tray->volver();
    }
}

// On every device the tray is drawn at the device's measures: its rows are
// laid out across the list's width, a row opens its message at a tap, and
// the message's text is the device's height (twice a phone's on a tablet,
// and as much taller without Go) and stays clear of Go and delete.
TEST_F(MessagesOverlayTest, OnEveryDeviceTheRowsAndTheOpenedMessageFitThePanel)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The fixture's window is replaced before the tray opens, so that the tray and the taps
        // both use the device being tested.
        window = keyWindowOn(each);
        auto tray = open({message(1, 1, true, 5), message(2, 2, true, MessagesOverlay::kNoLink)});
        const auto& panel = *tray->contentView();
        expectPanelDrawnForDevice(panel, *window, each);

        auto first = row(*tray, 0);
        ASSERT_TRUE(first);
        EXPECT_DOUBLE_EQ(first->frame().width(), tray->tableView()->bounds().width());
        // The row's parts are checked against the row itself, so a part laid out for another width
        // and sticking out would be caught.
        for (const ui::View* part : std::initializer_list<const ui::View*>{
                 first->lblTitle().get(), first->lblContent().get(), first->lblDate().get(), first->imgTypeIco().get()})
            EXPECT_TRUE(liesWithin(*part, *first));
        EXPECT_GT(first->lblTitle()->frame().maxX(), first->bounds().width() / 2)
            << "the title runs across the row, not a phone's row in its left part";

        // Row 0 has a deep link and shows Go; row 1 has no link, so its text is the taller one.
        for (int index : {0, 1}) {
            ASSERT_TRUE(tap(*row(*tray, index)));
            advance(MessagesOverlay::kPageCurlDuration);
            ASSERT_FALSE(tray->viewMessageDetail()->isHidden());
            EXPECT_EQ(tray->selectedMessage()->myId(), index + 1);
            const gfx::Rect text = tray->txtViewDescription()->frame();
            // The base height doubles on a tablet, 240 against 120, while the growth without a
            // link is the same constant added on both.
            const double withGo = each.idiom == device::UserInterfaceIdiom::Pad ? 240 : 120;
            EXPECT_DOUBLE_EQ(text.height(),
                             index == 0 ? withGo : withGo + MessagesOverlay::kDescriptionGrowthWithoutLink);
            for (const ui::Button* button : {tray->btnGo().get(), tray->btnEraseMessage().get()}) {
                EXPECT_TRUE(liesWithin(*button, panel));
                // A hidden Go button must still lie within the panel, but the taller text may
                // cover its place, so the distance is checked only for visible buttons.
                if (!button->isHidden()) {
                    EXPECT_LE(text.maxY(), button->frame().minY());
                }
            }
            ASSERT_TRUE(tap(*tray->btnBack()));
            advance(MessagesOverlay::kPageCurlDuration);
        }
        // The tray is closed before the loop moves on to the next device's window.
        tray->hide();
        finishAnimations();
    }
}

TEST_F(MessagesOverlayTest, GoFollowsADeepLinkOrOpensTheAddressOutsideAndClosesTheTray)
{
    // A deep link of type 5 opens the challenges of the user's own team, so this id must turn up
    // in challengesOpened.
    UserManager::sharedManager().setIdTeam(7);
    {
        auto tray = open({message(1, 1, true, 5)});
        tray->openMessageAtRow(0);
        advance(MessagesOverlay::kPageCurlDuration);
        ASSERT_TRUE(tap(*tray->btnGo()));
        EXPECT_EQ(challengesOpened, (std::vector<int>{7}));
        // The tray counts as closed as soon as Go is tapped, before its closing animation has run.
        EXPECT_FALSE(tray->isShowing());
        finishAnimations();
    }
    {
        auto tray = open({message(2, 3, true, 0, "https://club.example/news")});
        tray->openMessageAtRow(0);
        advance(MessagesOverlay::kPageCurlDuration);
        ASSERT_TRUE(tap(*tray->btnGo()));
        EXPECT_EQ(ui::Application::shared().openedExternalURLs().back(), "https://club.example/news");
        EXPECT_FALSE(tray->isShowing());
        // Still the one entry from the deep link: a web address opens outside and does not
        // navigate inside the game as well.
        EXPECT_EQ(challengesOpened.size(), 1u);
    }
    {
        // A link to an action this version does not have opens nothing; the
        // tray still closes.
        auto tray = open({message(3, 2, true, 99)});
        tray->openMessageAtRow(0);
        advance(MessagesOverlay::kPageCurlDuration);
        ASSERT_TRUE(tap(*tray->btnGo()));
        EXPECT_FALSE(tray->isShowing());
        EXPECT_EQ(challengesOpened.size(), 1u);
        // Only the address from the block before, so the unknown link went neither inside nor
        // outside.
        EXPECT_EQ(ui::Application::shared().openedExternalURLs().size(), 1u);
    }
}

TEST_F(MessagesOverlayTest, DeletingFromTheDetailClosesItAtOnceAndChangesTheListHalfASecondLater)
{
    auto tray = open({message(1, 1, true, 1), message(2, 2, true, 1)});
    tray->openMessageAtRow(1);
    advance(MessagesOverlay::kPageCurlDuration);
    // The answer already lacks message 2, so any row 2 still listed afterwards is the old list
    // waiting to be rebuilt.
    server.server().enqueue("mensajes", "eliminar_mensaje", Answer::json(answerWith({message(1, 1, true, 1)})));
    ASSERT_TRUE(tap(*tray->btnEraseMessage()));
    ASSERT_TRUE(waitForRequests("mensajes", 2));
    settle();
    const auto sent = forms("eliminar_mensaje");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("id_mensaje"), "2");
    // The server is sent both values of the record, here id 2 and "especial" 20.
    EXPECT_EQ(sent[0].at("especial"), "20");
    EXPECT_FALSE(tray->isShowingDetail()) << "closed at once";
    // The selection and the detail's texts are dropped together with the deleted message, so
    // nothing on screen still refers to it. Going back with volver, by contrast, keeps the texts.
    EXPECT_FALSE(tray->selectedMessage());
    EXPECT_EQ(tray->lblTitle()->text(), "");
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1, 2})) << "the list waits";
    advance(MessagesOverlay::kRebuildDelay);
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1}));
}

// The list pulled past either end by a slow finger, bouncing back, and
// caught there by a finger that lifts without dragging: it goes on back to
// that end instead of resting over an empty band, and the catching finger
// opens no message.
TEST_F(MessagesOverlayTest, AListCaughtPastItsEndSettlesBackToItsEnd)
{
    // Twenty rows make the list longer than its panel, without which there would be no bottom to
    // pull past.
    Json list = Json::array();
    for (int id = 1; id <= 20; ++id)
        list.push_back(message(id, 1 + id % 3, false, 1)); // unread: opening one is sent
    auto tray = open(list);
    auto& table = *tray->tableView();
    table.layoutIfNeeded();
    // The largest resting offset: content height less visible height. With 1000 of content in a
    // panel of 400 it would be 600.
    const double bottom = table.contentSize().height - table.bounds().height();
    ASSERT_GT(bottom, 0) << "the list must be longer than its panel";
    const gfx::Rect shown = table.convertRectToView(table.bounds(), window.get());
    const double x = shown.midX();
    struct Case {
        const char* name;
        // restsAt is the offset of the end being tested, and the finger moves from fromY to toY in
        // window coordinates. Moving up pushes the offset past the bottom, moving down pushes it
        // below 0.
        double restsAt, fromY, toY;
    };
    const Case cases[] = {
        {"pulled up past its bottom", bottom, shown.maxY() - 20, shown.minY() + 20},
        {"pulled down past its top", 0, shown.minY() + 20, shown.maxY() - 20},
    };
    // Taken before any touch, so the comparison at the end counts only messages opened by the
    // gestures.
    const std::size_t read = forms("lee_mensaje").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts exactly at the end, so that the whole drag goes into the empty band beyond it.
        table.setContentOffset({0, c.restsAt});
        window->sendTouch(ui::TouchPhase::Began, {x, c.fromY});
        for (int i = 1; i <= 4; ++i) {
            advance(0.1); // slow: no speed left, only the bounce back
            window->sendTouch(ui::TouchPhase::Moved, {x, c.fromY + (c.toY - c.fromY) * i / 4});
        }
        // The finger rests before lifting, which leaves the bounce as the only movement.
        advance(0.2);
        window->sendTouch(ui::TouchPhase::Ended, {x, c.toY});
        ASSERT_TRUE(table.isDecelerating()) << "bouncing back";
        advance(0.1);
        // Confirms that the list is caught midway. Had it already arrived, the touch below would
        // test nothing.
        ASSERT_NE(table.contentOffset().y, c.restsAt) << "still past its end";

        window->sendTouch(ui::TouchPhase::Began, shown.center());
        // The finger stays down without moving, so this is a catch and not a new drag.
        advance(0.3);
        window->sendTouch(ui::TouchPhase::Ended, shown.center());
        advance(1.0);
        // The exact end is required, since stopping even slightly short would leave part of the
        // empty band showing.
        EXPECT_DOUBLE_EQ(table.contentOffset().y, c.restsAt);
        EXPECT_FALSE(table.isDecelerating());
    }
    settle();
    EXPECT_EQ(forms("lee_mensaje").size(), read) << "the catching finger opened a message";
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
}

TEST_F(MessagesOverlayTest, ASwipedRowIsDeletedAndKeepsItsPlaceUntilTheAnswer)
{
    auto tray = open({message(1, 1, true, 1), message(2, 2, false, 1), message(3, 3, true, 1)});
    // The middle row is used, so a deletion that took the wrong neighbour would show in the ids
    // that remain.
    swipeToDelete(*tray, 1);
    ASSERT_TRUE(tray->tableView()->indexPathShowingDeleteConfirmation().has_value());
    auto cell = row(*tray, 1);
    // While the delete button shows, the row hides its date and narrows its text to make room.
    EXPECT_TRUE(cell->lblDate()->isHidden());
    EXPECT_DOUBLE_EQ(cell->lblContent()->frame().width(), NotebookCell::kContentWidthEditing);
    // The swipe alone makes this the selected message, and the deletion then takes its id from
    // there.
    ASSERT_TRUE(tray->selectedMessage());
    EXPECT_EQ(tray->selectedMessage()->myId(), 2);

    server.server().enqueue("mensajes", "eliminar_mensaje",
                            Answer::json(answerWith({message(1, 1, true, 1), message(3, 3, true, 1)})));
    auto button = cell->deleteConfirmationButton();
    ASSERT_TRUE(button);
    ASSERT_TRUE(tap(*button));
    // The tray remembers the row being deleted, counted from 0.
    EXPECT_EQ(tray->filaDeleteMsg(), 1);
    // The row returns to its normal look at the tap, before the server has answered.
    EXPECT_FALSE(cell->lblDate()->isHidden());
    EXPECT_DOUBLE_EQ(cell->lblContent()->frame().width(), NotebookCell::kContentWidth);
    ASSERT_TRUE(waitForRequests("mensajes", 2));
    settle();
    EXPECT_EQ(forms("eliminar_mensaje").at(0).at("id_mensaje"), "2");
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1, 2, 3}));
    advance(MessagesOverlay::kRebuildDelay);
    EXPECT_EQ(rowIds(*tray), (std::vector<int>{1, 3}));
    // Message 2 was the only unread one, so deleting it brings the count from 1 to 0.
    EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 0);

    // A swipe closed without deleting sends nothing and puts the row back.
    swipeToDelete(*tray, 0);
    // Closes the button without a tap on it, which must restore the date and leave the count of
    // deletions at the earlier one.
    tray->tableView()->hideDeleteConfirmation();
    EXPECT_FALSE(row(*tray, 0)->lblDate()->isHidden());
    EXPECT_EQ(forms("eliminar_mensaje").size(), 1u);
}

TEST_F(MessagesOverlayTest, DeleteAllAsksFirstAndNoSendsNothing)
{
    auto tray = open({message(1, 1, true, 1), message(2, 2, true, 1)});
    // "No" goes first: the single deletion counted at the end then has to come from "yes".
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ASSERT_TRUE(tap(*tray->btnCleanTray()));
        auto question = lastMessage();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->type(), MessagesOverlay::kDeleteAllAskType);
        EXPECT_EQ(lastMessageText(), "Delete every message?");
        // The question has to finish appearing before its buttons are tapped.
        finishAnimations();
        if (yes)
            server.server().enqueue("mensajes", "eliminar_mensajes", Answer::json(answerWith(Json::array())));
        ASSERT_TRUE(tap(yes ? *question->btnYes() : *question->btnNo()));
        settle();
        finishAnimations();
    }
    // The first load and one deletion. The refusal adds none.
    ASSERT_TRUE(waitForRequests("mensajes", 2));
    settle();
    EXPECT_EQ(forms("eliminar_mensajes").size(), 1u);
    advance(MessagesOverlay::kRebuildDelay);
    EXPECT_EQ(tray->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(tray->lblNoMessages()->text(), "No messages");
}

TEST_F(MessagesOverlayTest, APictureThatArrivesLateReplacesThePlaceholderOfItsOwnMessageOnly)
{
    useRenderedPictures();
    Json first = message(1, 1, true, 1);
    first["imagen"] = "mensaje_retos.jpg";
    Json second = message(2, 2, true, 1);
    second["imagen"] = "otra.jpg";
    // A picture 8 pixels wide, a size the wait below uses to recognise the downloaded one.
    const auto bytes = gfx::Image::blank(8, 8)->encodePNG();
    // Only the first message's picture is put on the server, under the device's prefix and the
    // file name. The second message's "otra.jpg" is not added, so its placeholder stays.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "mensaje_retos.jpg",
                             std::string(bytes.begin(), bytes.end()));
    auto tray = open({first, second});
    const auto placeholder = gfx::Image::named("img_message.jpg");
    tray->openMessageAtRow(0);
    ASSERT_TRUE(runUntil(
        [&] {
            // The picture is read again on each round, because the download replaces it at some
            // later moment.
            auto shown = tray->imgMessage()->image();
            return shown && shown != placeholder && shown->pixelWidth() == 8;
        },
        10.0))
        << "the content network's picture replaced the resource one";
    const auto downloaded = tray->imgMessage()->image();
    tray->volver();
    tray->openMessageAtRow(1);
    EXPECT_EQ(tray->imgMessage()->image(), placeholder);
    // Calls the download callback by hand with the first message's picture and address while the
    // second is open, as a slow download would. The address has to be compared with the open
    // message's own, or the wrong picture would appear.
    tray->imageManager(*VSMImageManager::sharedManager(), downloaded,
                       *AppConfigManager::CDNBaseURLWithImageName(Json("mensaje_retos.jpg")), std::any());
    EXPECT_EQ(tray->imgMessage()->image(), placeholder) << "the earlier message's picture is not this one's";
}

TEST_F(MessagesOverlayTest, PicturesOfTheTrayAndADetail)
{
    useRenderedPictures();
    // Unread and with a deep link, so the pictures show the unread row as well as the Go button.
    // The long text with accented letters shows how lines wrap.
    Json first = message(1, 1, false, 5);
    first["titulo"] = "Tienes retos pendientes";
    first["desc"] = "Tres managers de tu división te han retado esta semana. Acepta los retos para ganar dinero y "
                    "experiencia antes de la próxima jornada.";
    auto tray = open({first, message(2, 2, true, 1), message(3, 3, false, 0, "https://club.example"),
                      message(4, 0, true, 1)});
    snapshot("messages_list.png");
    // Opening the unread message sends "lee_mensaje", so its answer is queued first.
    server.server().enqueue("mensajes", "lee_mensaje", Answer::json(answerWith({first})));
    tray->openMessageAtRow(0);
    // The page curl must be over before the picture is taken, or it would catch the panel halfway
    // through turning.
    advance(MessagesOverlay::kPageCurlDuration);
    settle();
    snapshot("messages_detail.png");
}

} // namespace
