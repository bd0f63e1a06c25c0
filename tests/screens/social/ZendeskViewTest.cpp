// The support overlay against the stand-in server: its options come from
// "soporte", its tickets go to the stand-in help desk over loopback.
#include "Libraries/VSMCategories/NSString/StringHelper.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Paths.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/social/ZendeskIncidenceCell.h"
#include "screens/social/ZendeskView.h"
#include "server/HelpDeskStandIn.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using standin::Answer;
using standin::HelpDeskStandIn;

class ZendeskViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setShowLog(false);
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        auto& config = AppConfigManager::sharedManager();
        // The base address is joined to relative paths without a separator, as for "cuenta/foro"
        // below, so the first character of kPath is skipped.
        config.setZendeskURL(server.baseUrl() + (HelpDeskStandIn::kPath + 1));
        // This value comes back in a ticket as its "NOMBRE DEL JUEGO" line.
        config.setZenDeskTeam(std::string("kolvane-local"));
        config.setLink_foro(server.baseUrl() + "cuenta/foro");
        UserManager& user = UserManager::sharedManager();
        // The name, the id and the language end every ticket's description, which the ticket test
        // compares letter by letter.
        user.setName(std::string("Marta"));
        user.setUserId(std::string("501"));
        user.setLang(std::string("es"));
        // The texts have to be in place before open(), since the tests compare the overlay's
        // titles with them.
        I18nManager::sharedManager().textsDownloaded(supportTexts(), Json::array());
    }

    // The texts are English while the option names and questions arrive in Spanish from the
    // server, so an assertion shows which of the two sources a label took its text from. "soporte"
    // is replaced as a whole; the other groups keep what screenTexts() gave them and gain single
    // keys.
    static Json supportTexts()
    {
        Json texts = screenTexts();
        texts["soporte"] = {{"sobre_dudas", "Your question is about"}, {"dudas_no_resueltas", "Still stuck?"},
                            {"email", "E-mail"},  {"asunto", "Subject"},  {"descripcion", "Tell us what happened"},
                            {"ven_foro", "Come to the forum"}, {"foro", "Forum"}, {"envio_ok", "Sent, thank you"}};
        texts["seccion"]["soporte"] = "Support";
        texts["seccion"]["soporte_foro"] = "Support and forum";
        texts["comun"]["enviar"] = "Send";
        texts["error"]["debes_rellenar"] = "Fill in every field";
        return texts;
    }

    HelpDeskStandIn& helpDesk() { return server.server().helpDesk(); }

    // Returns false when requests are still pending at the limit, so a caller that needs the
    // answers has to check the result.
    bool settled()
    {
        return runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0);
    }

    // Opened as the "more" menu opens it, with its options in.
    std::shared_ptr<ZendeskView> open()
    {
        auto support = ZendeskView::make();
        support->setSection(4);
        support->show();
        // Waiting for the request to reach the server comes first, because a pending count of zero
        // could also mean that nothing was sent yet. In a test that opens several overlays the
        // earlier requests already satisfy this wait, and settled() is what waits for the new
        // answer.
        EXPECT_TRUE(runUntil([&] { return !server.server().requestsFor("soporte").empty(); }, 10.0));
        EXPECT_TRUE(settled());
        // One more turn of the loop runs work still queued once the answer is in, and ending the
        // animations lets the tests read final frames and hidden flags.
        base::RunLoop::main().runOnce();
        finishAnimations();
        return support;
    }

    // The option of that title chosen in the list.
    void choose(ZendeskView& support, const std::string& title)
    {
        // A row's index in section 0 is the option's index in this array, so the title is looked
        // up here and the selection goes through the same table callback that a tap would reach.
        const auto& options = support.arrayOptionsAndFaqs();
        for (std::size_t row = 0; row < options.size(); ++row)
            if (options[row].value("nombre", "") == title) {
                support.tableViewDidSelectRowAtIndexPath(*support.tableView(), {0, int(row)});
                return;
            }
        // This marks the test as failed but does not stop it: the caller carries on with the first
        // step still showing, and later failures may only follow from this one.
        ADD_FAILURE() << "no option " << title;
    }

    // The ticket form of "Compras", filled.
    std::shared_ptr<ZendeskView> openForm(const std::string& subject = "No shields")
    {
        // "Compras" has a question page, so choosing it does not show the form yet; showSupport()
        // is the step from that page to the form. The fields are filled last, which also replaces
        // an address the overlay may have put in by itself. An empty subject gives a form with one
        // field missing.
        auto support = open();
        choose(*support, "Compras");
        support->showSupport();
        support->txtFieldZendEmail()->setText("ana@example.com");
        support->txtFieldZendSubject()->setText(subject);
        support->txtViewDescription()->setText("I paid");
        return support;
    }

    // Sends and turns the loop until the help desk's answer was handled.
    void send(ZendeskView& support)
    {
        // The help desk keeps its tickets for the whole test, so in a loop the arrival of a new
        // one shows only as growth over this count.
        const std::size_t before = helpDesk().tickets().size();
        support.sendZendesk();
        // The spinner has to be up as soon as sendZendesk() returns, before the loop has turned.
        EXPECT_TRUE(spinnerShowing());
        EXPECT_TRUE(runUntil([&] { return helpDesk().tickets().size() > before && !messages().empty(); }, 10.0));
        // The spinner goes a moment after the result.
        advance(1);
    }

    // The handler is shared and may hold no loading overlay, which counts as not showing.
    static bool spinnerShowing()
    {
        auto loading = KLRequestHandler::sharedHandler()->loadingOverlay();
        return loading && loading->isShowing();
    }

    // Only direct subviews of the window are searched. One that is no longer showing is left out
    // even while it still hangs there, so the tests can count exactly one message per result.
    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view); message && message->isShowing())
                found.push_back(message);
        return found;
    }

    // GoogleTest builds a new fixture for each test, so recorded requests and tickets start empty
    // every time and counts such as "exactly one" hold.
    TestServer server;
};

// The list exists but stays hidden until showHideOptions(), so the first step is checked before
// that call and the rows after it.
TEST_F(ZendeskViewTest, TheOptionsAreAskedForAndListedWithTheFirstStepShowing)
{
    auto support = open();
    const auto asked = server.server().requestsFor("soporte");
    ASSERT_EQ(asked.size(), 1u);
    // The options are asked for with the bare "soporte" request, without an "op" field.
    EXPECT_EQ(asked[0].form.count("op"), 0u);
    EXPECT_EQ(support->section(), 4);
    EXPECT_EQ(support->type(), "");
    EXPECT_EQ(support->txtSeccion()->text(), "Support and forum");
    EXPECT_EQ(support->btnSelOptions()->currentTitle(), "Your question is about");
    EXPECT_EQ(support->btnVsmForum()->currentTitle(), "Come to the forum");
    EXPECT_TRUE(support->btnBack()->isHidden());
    EXPECT_FALSE(support->step1View()->isHidden());
    EXPECT_TRUE(support->optionsView()->isHidden());
    support->showHideOptions();
    EXPECT_FALSE(support->optionsView()->isHidden());

    auto& table = *support->tableView();
    ASSERT_EQ(support->tableViewNumberOfRowsInSection(table, 0), 4);
    // Row 1 is the second option, which ties the order of the rows to the order in which the
    // server lists them.
    auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(support->tableViewCellForRowAtIndexPath(table, {0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblText()->text(), "Compras");
    EXPECT_EQ(support->tableViewHeightForRowAtIndexPath(table, {0, 0}), 30);
}

// Covers the four ways an option can lead on: questions then forum, questions then form, forum at
// once, form at once. The go button's title tells the first two apart, and the rows without a
// question page leave it empty.
TEST_F(ZendeskViewTest, AnOptionLeadsToItsQuestionsToTheForumOrToTheForm)
{
    const struct {
        const char* option;
        bool questions;       // its question page shows
        const char* goTitle;  // the go button's title there
        bool forumAtOnce;     // the forum opens without a page
        bool formAtOnce;      // the form shows without a page
    } cases[] = {
        {"Problemas de conexión", true, "Forum", false, false},
        {"Compras", true, "Support", false, false},
        {"Reglas del juego", false, "", true, false},
        {"Otras consultas", false, "", false, true},
    };
    const std::string forum = server.baseUrl() + "cuenta/foro";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // The application is shared and its list of opened addresses keeps growing over the cases,
        // so each case compares with its own starting count.
        const std::size_t opened = ui::Application::shared().openedExternalURLs().size();
        auto support = open();
        choose(*support, c.option);
        EXPECT_TRUE(support->step1View()->isHidden());
        EXPECT_FALSE(support->btnBack()->isHidden());
        EXPECT_EQ(support->faqsView()->isHidden(), !c.questions);
        EXPECT_EQ(support->zendeskView()->isHidden(), !c.formAtOnce);
        EXPECT_EQ(ui::Application::shared().openedExternalURLs().size() - opened, c.forumAtOnce ? 1u : 0u);
        // Opening the forum at once also closes the overlay; the other three options leave it up.
        EXPECT_EQ(support->isShowing(), !c.forumAtOnce);
        if (c.questions) {
            EXPECT_EQ(support->lblTipo()->text(), c.option);
            EXPECT_EQ(support->btnGoForm()->currentTitle(), c.goTitle);
            // The forum's face has no sign at its left, so its title stands
            // in the middle; the support face keeps room for its sign.
            const auto& go = support->btnGoForm();
            go->layoutIfNeeded();
            // Positive when the title's middle lies right of the button's middle. The forum face
            // may be off by 1 at most, while the support face has to be more than 5 to the right.
            const double offCentre = go->titleLabel()->frame().midX() - go->bounds().midX();
            if (std::string(c.goTitle) == "Forum")
                EXPECT_NEAR(offCentre, 0, 1);
            else
                EXPECT_GT(offCentre, 5);
            // Going on: the forum for its kinds, else the form.
            support->showSupport();
            const bool forumKind = std::string(c.goTitle) == "Forum";
            EXPECT_EQ(ui::Application::shared().openedExternalURLs().size() - opened, forumKind ? 1u : 0u);
            // For a forum kind the form has to stay hidden even though showSupport() was called;
            // for "Compras" the same call reveals it.
            EXPECT_EQ(support->zendeskView()->isHidden(), forumKind);
            if (forumKind) {
                EXPECT_EQ(ui::Application::shared().openedExternalURLs().back(), forum);
            }
        }
        // A case that went to the forum may have closed the overlay, and then there is nothing to
        // go back from.
        if (support->isShowing()) {
            // Going back leads to the first step in one go, also from a form that was reached
            // through a question page: for "Compras" neither the form nor its questions may be
            // left showing.
            support->goBack();
            EXPECT_FALSE(support->step1View()->isHidden());
            EXPECT_TRUE(support->faqsView()->isHidden());
            EXPECT_TRUE(support->zendeskView()->isHidden());
            EXPECT_TRUE(support->btnBack()->isHidden());
            support->hide();
        }
        advance(1);
    }
}

// Two questions with their answers make four rows: even rows are questions, odd rows the answer to
// the row before. The two kinds use different cells, told apart by their reuse identifier.
TEST_F(ZendeskViewTest, QuestionsAndAnswersAlternateWithRowsAsTallAsTheirText)
{
    auto support = open();
    choose(*support, "Problemas de conexión");
    auto& table = *support->tableViewFaqs();
    ASSERT_EQ(support->tableViewNumberOfRowsInSection(table, 0), 4);
    const char* texts[] = {"El juego no carga", "Comprueba tu conexión y vuelve a abrir el juego.",
                           "He perdido mi club", "Entra con la cuenta que vinculaste: tu club volverá."};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(support->tableViewCellForRowAtIndexPath(table, {0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), row % 2 == 0 ? "ZendeskAskCell" : "ZendeskAnswerCell");
        ASSERT_TRUE(cell->lblText());
        EXPECT_EQ(cell->lblText()->text(), texts[row]);
        EXPECT_EQ(cell->imgBack()->frame().height(), cell->lblText()->frame().height());
        if (row % 2 == 0) {
            // A question's coloured band lies behind its text, not above it.
            const gfx::Rect band = cell->imgBack()->superview()->convertRectToView(cell->imgBack()->frame(), cell.get());
            const gfx::Rect text = cell->lblText()->superview()->convertRectToView(cell->lblText()->frame(), cell.get());
            EXPECT_EQ(band.y(), text.y());
            EXPECT_EQ(band.maxY(), text.maxY());
        }
        // The height is that of the wrapped text in the phone's 12-pt font plus 10, so it has to
        // be worked out from the same text, font and size that the cell uses.
        EXPECT_DOUBLE_EQ(support->tableViewHeightForRowAtIndexPath(table, {0, row}),
                         StringHelper::RAD_textHeightForFont(texts[row], "HelveticaNeue", 12) + 10);
    }
}

// The options' rows are twice as tall on a tablet, where the list and its
// text are twice as large: a phone-sized row would cut the text in half.
TEST_F(ZendeskViewTest, OnEveryDeviceTheOptionRowsAreAsTallAsTheDeviceWants)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The window is replaced before the overlay opens, so that the overlay is built for this
        // device and not for the one before.
        window = keyWindowOn(each);
        auto support = open();
        const double wanted = each.idiom == device::UserInterfaceIdiom::Pad ? 60 : 30;
        EXPECT_EQ(support->tableViewHeightForRowAtIndexPath(*support->tableView(), {0, 0}), wanted);
        // The overlay is closed and given time to go before the next device's window takes over.
        support->hide();
        advance(1);
    }
}

// The questions and answers are set at the device's size (12 pt on a
// phone, 24 on a tablet, whose list is twice as wide), each row as tall as
// its text, and the form's fields keep the device's space before their text.
TEST_F(ZendeskViewTest, OnEveryDeviceTheQuestionsAndTheFieldsTakeTheDevicesSizes)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        const double fontSize = tablet ? 24 : 12;
        auto support = open();
        // The space before the text is made by a view at the field's left, so a missing left view
        // would let the text start at the edge.
        for (const auto& field : {support->txtFieldZendEmail(), support->txtFieldZendSubject()}) {
            ASSERT_TRUE(field->leftView());
            EXPECT_EQ(field->leftView()->frame().width(), tablet ? 40 : 20);
        }
        choose(*support, "Problemas de conexión");
        auto& table = *support->tableViewFaqs();
        const char* question = "El juego no carga";
        auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(support->tableViewCellForRowAtIndexPath(table, {0, 0}));
        ASSERT_TRUE(cell && cell->lblText());
        EXPECT_EQ(cell->lblText()->font().size, fontSize);
        // The row's height has to follow the doubled font. With the phone's 12 pt in this
        // calculation, a tablet's row would come out too low for its 24-pt text.
        EXPECT_DOUBLE_EQ(support->tableViewHeightForRowAtIndexPath(table, {0, 0}),
                         StringHelper::RAD_textHeightForFont(question, "HelveticaNeue", fontSize) + 10);
        support->hide();
        advance(1);
    }
}

// A question's or an answer's text is set in a box of the width the device
// gives (240 pt from x = 10 on a phone, 480 pt from x = 20 on a tablet): the
// list must be wide enough for it, or the end of every line is cut.
TEST_F(ZendeskViewTest, OnEveryDeviceEachQuestionAndAnswerFitsTheListsWidth)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto support = open();
        choose(*support, "Problemas de conexión");
        auto& table = *support->tableViewFaqs();
        // The table has cells to hand out only after a layout pass.
        table.layoutIfNeeded();
        const auto rows = table.visibleCells();
        // All four rows have to be visible at once, or the loop below would pass without having
        // looked at some of them.
        ASSERT_EQ(rows.size(), 4u);
        for (const auto& row : rows) {
            auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(row);
            ASSERT_TRUE(cell && cell->lblText());
            SCOPED_TRACE(cell->lblText()->text());
            // Measured in the table's coordinates, because the label's frame alone says nothing
            // about the list around it. On a phone the box ends at 10 + 240 = 250, on a tablet at
            // 20 + 480 = 500, and the list has to be at least that wide.
            const gfx::Rect text = cell->lblText()->convertRectToView(cell->lblText()->bounds(), &table);
            EXPECT_GE(text.minX(), 0);
            EXPECT_LE(text.maxX(), table.bounds().width());
        }
        support->hide();
        advance(1);
    }
}

// Every row's background runs across its list, on a tablet's 528-pt lists
// too (a phone's 280-pt row on the left of a tablet's list is the fault this
// catches), and an option's background and title stay within its row.
TEST_F(ZendeskViewTest, OnEveryDeviceEachRowsBackgroundRunsAcrossItsList)
{
    // Both ends are pinned: starting at 0 and being as wide as the table. A 280-pt background in a
    // 528-pt list starts correctly and fails on the width.
    const auto across = [](const ZendeskIncidenceCell& cell, const ui::TableView& table) {
        const gfx::Rect back = cell.imgBack()->convertRectToView(cell.imgBack()->bounds(), &table);
        EXPECT_EQ(back.minX(), 0);
        EXPECT_EQ(back.width(), table.bounds().width());
    };
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto support = open();
        // The options list is hidden when the overlay opens, so it is unfolded before its rows are
        // laid out and measured.
        support->showHideOptions();
        auto& options = *support->tableView();
        options.layoutIfNeeded();
        ASSERT_FALSE(options.visibleCells().empty());
        for (const auto& row : options.visibleCells()) {
            auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(row);
            ASSERT_TRUE(cell && cell->lblText());
            SCOPED_TRACE(cell->lblText()->text());
            across(*cell, options);
            // The two checks chain: the background lies in the row and the title in the
            // background, so the title lies in the row as well.
            EXPECT_TRUE(liesWithin(*cell->imgBack(), *cell));
            EXPECT_TRUE(liesWithin(*cell->lblText(), *cell->imgBack()));
        }
        choose(*support, "Problemas de conexión");
        auto& questions = *support->tableViewFaqs();
        questions.layoutIfNeeded();
        ASSERT_FALSE(questions.visibleCells().empty());
        for (const auto& row : questions.visibleCells()) {
            auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(row);
            ASSERT_TRUE(cell && cell->lblText());
            SCOPED_TRACE(cell->lblText()->text());
            across(*cell, questions);
        }
        support->hide();
        advance(1);
    }
}

TEST_F(ZendeskViewTest, AStoredAddressFillsAndLocksTheEmailField)
{
    for (const char* stored : {"ana@example.com", ""}) {
        SCOPED_TRACE(stored);
        // The address has to be stored before open(), as the overlay is checked right after it
        // appears. The second turn stores an empty address over the first one, so nothing of it is
        // left.
        KLConnectManager::sharedManager().initWithDictionary({{"1", {{"email", stored}}}});
        auto support = open();
        EXPECT_EQ(support->txtFieldZendEmail()->text(), stored);
        // Without a stored address the field stays open for typing; otherwise nobody could fill it
        // in.
        EXPECT_EQ(support->txtFieldZendEmail()->isEnabled(), std::string(stored).empty());
        support->hide();
        advance(1);
    }
}

TEST_F(ZendeskViewTest, ATicketCarriesTheFormAndTheLinesThatDescribeTheDeviceAndTheManager)
{
    auto support = openForm();
    send(*support);
    EXPECT_FALSE(spinnerShowing());

    const auto ticket = helpDesk().tickets().at(0);
    EXPECT_EQ(ticket.mobileApi, "1.0");
    // The raw body is checked as well as the decoded fields, because it shows their order and
    // their encoding: a space becomes %20, the carriage return %0D, the colon %3A and the at sign
    // %40.
    EXPECT_TRUE(ticket.body.starts_with("set_tags=dropbox&description=I%20paid%0D%20TIPO%20DE%20INCIDENCIA%3A%20Compras"))
        << ticket.body;
    EXPECT_TRUE(ticket.body.ends_with("&email=ana%40example.com&subject=No%20shields&via_id=17&commit="));
    const Json device = AppConfigManager::deviceInfo();
    // The expected text is put together from the same device facts that the ticket reports, so the
    // test holds on any machine. Each line after the typed text starts with a carriage return and
    // a space. The chosen option gives two lines, its title "Compras" and the key "compras".
    std::string expected = "I paid"
                           "\r TIPO DE INCIDENCIA: Compras"
                           "\r TIPO_INCIDENCIA_MULTILENGUAJE: compras"
                           "\r NOMBRE DEL JUEGO: kolvane-local"
                           "\r DEVICE MODEL: " + device.value("devicemodel", "");
    // A device without a vendor id gets no such line at all, not an empty one.
    if (const auto vendor = device::DeviceFacts::identifierForVendor(); !vendor.empty())
        expected += "\r VENDOR ID: " + vendor;
    expected += "\r DEVICE UID: " + device.value("deviceuid", "") +
                "\r LLAVERO UUID: " + AppConfigManager::keyChainUUID().value_or("") +
                "\r DEVICE VERSION: " + device.value("deviceversion", "") +
                "\r APP VERSION: " + AppConfigManager::appInfo().value("appversion", "") +
                "\r MANAGER NAME: Marta\r MANAGER ID: 501\r IDIOMA: es";
    EXPECT_EQ(ticket.fields.at("description"), expected);

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    // Type 99 is the message for a ticket that was taken; the failures in the next test show type
    // 1.
    EXPECT_EQ(shown[0]->type(), 99);
    EXPECT_EQ(shown[0]->txtView()->text(), "Sent, thank you");
    // A ticket that was taken closes the overlay without a tap from the player.
    EXPECT_FALSE(support->isShowing());
}

// A 200 answer counts as taken whatever its body, be it empty or HTML, unless it is JSON that
// carries an error. The error may be a text or a number, and its wording is not shown: every
// failure gives the same generic message.
TEST_F(ZendeskViewTest, AFailedTicketShowsTheGenericErrorAndKeepsTheForm)
{
    const struct {
        const char* name;
        Answer answer;
        bool taken;
    } cases[] = {
        {"{}", HelpDeskStandIn::created(), true},
        {"empty", Answer::raw(200, "text/plain", ""), true},
        {"HTML", Answer::html(200, "<html>ok</html>"), true},
        {"email", HelpDeskStandIn::refused("email is invalid"), false},
        {"subject and description", HelpDeskStandIn::refused("subject and description missing"), false},
        {"error 5", Answer::json({{"error", 5}}), false},
        {"500", Answer::html(500, "<html>down</html>"), false},
        {"closed", Answer::dropConnection(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is queued before the form opens and waits there until the ticket is sent,
        // because opening asks only for "soporte" and sends no ticket.
        helpDesk().enqueue(c.answer);
        auto support = openForm("Case " + std::string(c.name));
        send(*support);
        EXPECT_FALSE(spinnerShowing());
        const auto shown = messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->type(), c.taken ? 99 : 1);
        EXPECT_EQ(shown[0]->txtView()->text(), c.taken ? "Sent, thank you" : "Something went wrong");
        EXPECT_EQ(support->isShowing(), !c.taken);
        // After a failure the typed subject and description have to survive, so that the player
        // can send again without writing them anew.
        if (!c.taken) {
            EXPECT_FALSE(support->zendeskView()->isHidden());
            EXPECT_EQ(support->txtFieldZendSubject()->text(), "Case " + std::string(c.name));
            EXPECT_EQ(support->txtViewDescription()->text(), "I paid");
            support->hide();
        }
        // send() in the next turn waits for a message and the test expects exactly one, so this
        // one has to be gone by then.
        shown[0]->hide();
        advance(1);
    }
}

TEST_F(ZendeskViewTest, AMissingFieldIsRefusedButTheUntouchedDescriptionCountsAsFilled)
{
    auto support = openForm("");
    // sendZendesk() is called directly, because the helper send() would wait for a ticket that a
    // refused form never produces.
    support->sendZendesk();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0]->txtView()->text(), "Fill in every field");
    EXPECT_FALSE(spinnerShowing());
    messages()[0]->hide();
    advance(1);

    support->txtFieldZendSubject()->setText("Help");
    // This is the very text used as the description's placeholder. The form does not tell it from
    // typed text, so it is accepted and sent as the description.
    support->txtViewDescription()->setText("Tell us what happened");
    send(*support);
    const auto tickets = helpDesk().tickets();
    // Exactly one ticket also proves that the refused attempt above sent nothing.
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_TRUE(tickets[0].fields.at("description").starts_with("Tell us what happened\r TIPO DE INCIDENCIA"));
}

TEST_F(ZendeskViewTest, WithoutAUsableTicketAddressTheTicketFailsAtOnceAndTheSpinnerEnds)
{
    for (const char* address : {"", "help desk"}) {
        SCOPED_TRACE(address);
        AppConfigManager::sharedManager().setZendeskURL(std::string(address));
        auto support = openForm();
        support->sendZendesk();
        // The failure must not depend on an answer from the network, so one turn of the loop and a
        // second of the clock have to be enough for the spinner to go and the error to show.
        base::RunLoop::main().runOnce();
        advance(1);
        EXPECT_FALSE(spinnerShowing());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0]->txtView()->text(), "Something went wrong");
        EXPECT_TRUE(support->isShowing());
        messages()[0]->hide();
        support->hide();
        advance(1);
    }
    // Neither turn may have reached the help desk, although it was running all the time.
    EXPECT_TRUE(helpDesk().tickets().empty());
}

// Lifted by the screen's height, but on the shorter phone no further than
// keeps the description's first lines, where the text goes, on the screen
// and above the keyboard.
TEST_F(ZendeskViewTest, EditingTheDescriptionLiftsTheOverlayByTheScreensHeight)
{
    const struct {
        device::Screen screen;
        // The y the overlay has to reach, negative because it moves up. The shorter phone lifts it
        // by 16 more than the wide one, 156 against 140.
        double y;
    } cases[] = {{device::Screen::widePhone(), -140}, {device::Screen::phone(), -156}};
    for (const auto& c : cases) {
        device::Screen::setMain(c.screen);
        auto support = openForm();
        const auto description = support->txtViewDescription();
        description->setText("Tell us what happened");
        // The touch is sent through the window, in its coordinates, so the test also shows that
        // the field can be hit where it is drawn.
        const gfx::Point centre = description->convertPointToView(description->bounds().center(), window.get());
        window->sendTouch(ui::TouchPhase::Began, centre);
        window->sendTouch(ui::TouchPhase::Ended, centre);
        ASSERT_TRUE(description->isFirstResponder());
        advance(0.5);
        EXPECT_EQ(support->frame().y(), c.y);
        EXPECT_EQ(support->txtViewDescription()->text(), "") << "the placeholder text goes";
        const gfx::Rect caret = description->caretRect();
        // The caret's rectangle is in the description's own coordinates. Converted to the window,
        // its top may not be above 0 and its bottom not below the keyboard's upper edge.
        const gfx::Point caretTop = description->convertPointToView(caret.origin, window.get());
        EXPECT_GE(caretTop.y, 0) << "the line being typed is on the screen";
        EXPECT_LE(caretTop.y + caret.height(), ui::Keyboard::frame().y()) << "and above the keyboard";
        support->txtViewDescription()->resignFirstResponder();
        advance(0.5);
        EXPECT_EQ(support->frame().y(), 0);
        support->hide();
        advance(1);
    }
}

// While the overlay lifts over the keyboard, and while it stays up, a tap
// on the strip of screen it uncovered stays with it: nothing underneath
// (the newspaper, the home) is reached.
TEST_F(ZendeskViewTest, ATapDuringTheKeyboardLiftStaysWithTheOverlay)
{
    auto underneath = ui::Button::make(window->bounds());
    int reachedUnderneath = 0;
    underneath->addTarget(this, [&] { ++reachedUnderneath; }, ui::ControlEvent::TouchUpInside);
    // The button fills the window and is in place before the overlay opens over it, so any tap the
    // overlay lets through is counted.
    root->addSubview(underneath);
    auto support = openForm();
    support->txtViewDescription()->becomeFirstResponder();
    // With the overlay at y = -156 this point is at 470 + 156 = 626 in the overlay's own
    // coordinates, in the strip that the lift uncovers.
    const gfx::Point bottom{160, 470};
    advance(0.1);
    // Without this check the first tap could fall after the animation, and both taps would then
    // test the same state.
    ASSERT_TRUE(support->layer()->animationKeys().size() > 0) << "still lifting";
    window->sendTouch(ui::TouchPhase::Began, bottom);
    window->sendTouch(ui::TouchPhase::Ended, bottom);
    advance(0.5);
    ASSERT_EQ(support->frame().y(), -156);
    // The second tap comes with the lift finished. The count below covers both, so either one
    // getting through fails the test.
    window->sendTouch(ui::TouchPhase::Began, bottom);
    window->sendTouch(ui::TouchPhase::Ended, bottom);
    EXPECT_EQ(reachedUnderneath, 0);
    support->txtViewDescription()->resignFirstResponder();
    support->hide();
    advance(1);
}

TEST_F(ZendeskViewTest, PictureOfTheSupportForm)
{
    // Drawn with the build's rendered pictures when it has them.
    if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
        base::setResourcesDirectory(build_paths::builtResources());
    auto support = openForm();
    advance(1);
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    // Layout is brought up to date first, because the renderer is handed the layers directly.
    window->layoutIfNeeded();
    // The picture is for looking at: the test fails only when the file cannot be written, and
    // compares it with nothing.
    EXPECT_TRUE(ui::LayerRenderer::render(*window->layer(), window->bounds().size, 1, base::now())
                    ->writePNG(folder / "support_form.png"));
    // The resources directory is shared by the whole process, so it is set back for the tests that
    // follow.
    base::setResourcesDirectory({});
}

} // namespace
