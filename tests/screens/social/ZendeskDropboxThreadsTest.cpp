// The ticket submitter against the stand-in server's help desk over
// loopback: the ticket is sent on a worker, its judgement comes back to the
// main thread.
#include "screens/social/ZendeskDropbox.h"

#include "platform/base/PercentEscaping.h"
#include "platform/base/RunLoop.h"
#include "server/HelpDeskStandIn.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using standin::Answer;
using standin::HelpDeskStandIn;

// Keeps what a submitter reports, with failures stored whole so that tests can read their codes.
// Assigning a fresh object through the shared pointer resets the counts while the submitter keeps
// the same delegate.
class RecordingSubmission : public ZendeskDropboxDelegate {
public:
    void submissionDidFinishLoading(ZendeskDropbox&) override { ++succeeded; }
    void submission(ZendeskDropbox&, const net::Error& error) override { failures.push_back(error); }
    void submissionConnectedToServer(ZendeskDropbox&) override { ++connected; }

    // Success and failure both count as an end; the connected notice does not, so a wait on this
    // number covers either outcome.
    int ended() const { return succeeded + int(failures.size()); }

    int succeeded = 0;
    int connected = 0;
    std::vector<net::Error> failures;
};

class ZendeskDropboxThreadsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        dropbox->setDelegate(delegate);
    }

    // Adding 1 is pointer arithmetic: it steps past the path's first character before the rest is
    // joined to the base URL.
    std::string ticketUrl() const { return server.baseUrl() + (HelpDeskStandIn::kPath + 1); }
    HelpDeskStandIn& helpDesk() { return server.server().helpDesk(); }

    // Sends a ticket and turns the loop until it has ended.
    void submit(const std::string& url)
    {
        // Waiting for a rise above the earlier count keeps outcomes from previous tickets from
        // ending the wait too soon.
        const int before = delegate->ended();
        dropbox->submitWithEmail("ana@example.com", "No shields", "I paid", url);
        ASSERT_TRUE(runUntil([&] { return delegate->ended() > before; }, 20.0));
    }

    // Tickets leave one at a time, in order, and each outcome is handed to
    // the main thread in that order: once a ticket sent after the others
    // has been told, every earlier one has ended and been handed over.
    void waitForEarlierTickets()
    {
        // The marker needs a submitter of its own. Sent through the fixture's, it would drop the
        // ticket still running there and add to the counts under test.
        auto marker = ZendeskDropbox::make();
        auto markerDelegate = std::make_shared<RecordingSubmission>();
        marker->setDelegate(markerDelegate);
        marker->submitWithEmail("a@b.es", "marker", "d", ticketUrl());
        ASSERT_TRUE(runUntil([&] { return markerDelegate->ended() == 1; }, 20.0));
    }

    // Members are destroyed in reverse order, so the submitter is released before the server it
    // talks to.
    TestServer server;
    std::shared_ptr<ZendeskDropbox> dropbox = ZendeskDropbox::make();
    std::shared_ptr<RecordingSubmission> delegate = std::make_shared<RecordingSubmission>();
};

TEST(ZendeskDropboxEscaping, OnlyLettersDigitsAndThreeMarksStay)
{
    // The marks left alone are the dot, the underscore and the tilde. The hyphen is escaped,
    // unlike in common URL escaping, so "a-b" gives "a%2Db". Text outside ASCII is escaped byte by
    // byte, the bytes C3 B1 becoming "%C3%B1". A missing text and an empty one both give an empty
    // string.
    const struct {
        std::optional<std::string> text;
        std::string escaped;
    } cases[] = {
        {std::nullopt, ""},
        {"", ""},
        {"Hello world", "Hello%20world"},
        {"line\rnext", "line%0Dnext"},
        {"TIPO: a-b", "TIPO%3A%20a%2Db"},
        {"&=%+", "%26%3D%25%2B"},
        {"!*'();:@&=+$,/?%#[]-", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%2D"},
        {"a_b.c~d", "a_b.c~d"},
        {"\xc3\xb1 \xf0\x9f\x98\x80", "%C3%B1%20%F0%9F%98%80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZendeskDropbox::encodeStringForPost(c.text), c.escaped) << c.text.value_or("(none)");
}

TEST_F(ZendeskDropboxThreadsTest, ATicketIsTheTagThenTheThreeEscapedFieldsWithTheMobileHeaderOnly)
{
    const std::string description = "I paid\r TIPO DE INCIDENCIA: Purchases";
    dropbox->submitWithEmail("ana+1@example.com", "No shields & more", description, ticketUrl());
    ASSERT_TRUE(runUntil([&] { return delegate->ended() == 1; }, 20.0));
    EXPECT_EQ(delegate->succeeded, 1);
    EXPECT_EQ(delegate->connected, 1);

    const auto tickets = helpDesk().tickets();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].mobileApi, "1.0");
    // The body is compared as a whole, which fixes the order of the fields as well as their
    // escaping. The plus in the address must travel as %2B, since form decoding turns a bare plus
    // into a space.
    EXPECT_EQ(tickets[0].body, "set_tags=dropbox&description=I%20paid%0D%20TIPO%20DE%20INCIDENCIA%3A%20Purchases"
                               "&email=ana%2B1%40example.com&subject=No%20shields%20%26%20more&via_id=17&commit=");
    // The server's decoded fields must equal the original texts, carriage return included, so the
    // escaping loses nothing on the way.
    EXPECT_EQ(tickets[0].fields.at("description"), description);
    EXPECT_EQ(tickets[0].fields.at("email"), "ana+1@example.com");
    EXPECT_EQ(tickets[0].fields.at("subject"), "No shields & more");
    EXPECT_EQ(tickets[0].fields.at("set_tags"), "dropbox");
    // The help desk's own header is the one name starting with "X-" that may be present.
    for (const auto& [name, value] : tickets[0].headers)
        EXPECT_FALSE(name.starts_with("X-") && name != ZendeskDropbox::kMobileApiHeader) << name;
}

TEST_F(ZendeskDropboxThreadsTest, LongAndOddFieldsArriveWhole)
{
    const std::string longText(10000, 'x');
    // The literal "%41" shows up double decoding. It is sent as "%2541" and must come back as
    // "%41"; decoded twice, it would arrive as "A".
    const std::string odd = "emoji \xf0\x9f\x98\x80, \"quotes\" and %41";
    // The odd text also goes in the e-mail slot: the submitter passes on what it is given and
    // leaves judging the address to the server.
    dropbox->submitWithEmail(odd, longText, odd + "\r" + longText, ticketUrl());
    ASSERT_TRUE(runUntil([&] { return delegate->ended() == 1; }, 20.0));
    const auto tickets = helpDesk().tickets();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].fields.at("email"), odd);
    EXPECT_EQ(tickets[0].fields.at("subject"), longText);
    EXPECT_EQ(tickets[0].fields.at("description"), odd + "\r" + longText);
}

TEST_F(ZendeskDropboxThreadsTest, AnswersAreJudgedByStatusAndTheirError)
{
    // An answer of 200 or 201 without an error counts as success, even when its body is empty or
    // not JSON. When a refusal names several fields, the e-mail wins over the description and the
    // description over the subject, so "subject and description missing" gives the description's
    // code. An error that names no field, or is not text, gets the general code. A status such as
    // 404 or 500 becomes the error code itself.
    const struct {
        const char* name;
        Answer answer;
        std::optional<int> failure; // the error's code, none for a success
    } cases[] = {
        {"created", HelpDeskStandIn::created(), std::nullopt},
        {"empty body", Answer::raw(200, "application/json", ""), std::nullopt},
        {"not JSON", Answer::html(200, "<html>thanks</html>"), std::nullopt},
        {"201 list", Answer::json(Json::array(), 201), std::nullopt},
        {"email", HelpDeskStandIn::refused("email is not valid"), ZendeskDropbox::kEmailError},
        {"subject", HelpDeskStandIn::refused("subject missing"), ZendeskDropbox::kSubjectError},
        {"subject and description", HelpDeskStandIn::refused("subject and description missing"),
         ZendeskDropbox::kDescriptionError},
        {"all three", HelpDeskStandIn::refused("subject, description, email"), ZendeskDropbox::kEmailError},
        {"no field", HelpDeskStandIn::refused("try later"), ZendeskDropbox::kNoFieldError},
        {"error not text", Answer::json({{"error", 5}}), ZendeskDropbox::kNoFieldError},
        {"500 HTML", Answer::html(500, "<html>down</html>"), 500},
        {"404 JSON", Answer::json(Json::object(), 404), 404},
        {"closed", Answer::dropConnection(), net::ErrorCode::NetworkConnectionLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is queued before the ticket leaves, so that this ticket is the one to receive
        // it.
        helpDesk().enqueue(c.answer);
        *delegate = RecordingSubmission();
        submit(ticketUrl());
        if (c.failure) {
            // A failed ticket must be reported once, never as a success too.
            ASSERT_EQ(delegate->failures.size(), 1u);
            EXPECT_EQ(delegate->failures[0].code, *c.failure);
            EXPECT_EQ(delegate->succeeded, 0);
        } else {
            EXPECT_EQ(delegate->succeeded, 1);
            EXPECT_TRUE(delegate->failures.empty());
        }
    }
}

TEST_F(ZendeskDropboxThreadsTest, ASlowHelpDeskTimesOut)
{
    helpDesk().enqueue(HelpDeskStandIn::created().withDelay(5));
    // The help desk holds its answer for 5 seconds, far beyond this limit, so the failure has to
    // come from the timeout.
    dropbox->setTimeout(0.3);
    submit(ticketUrl());
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].code, net::ErrorCode::TimedOut);
}

TEST_F(ZendeskDropboxThreadsTest, AnAddressThatCannotBeAskedFailsWithoutARequest)
{
    // The cases are an empty address, one without a scheme, one with a scheme other than HTTP and
    // one without a host.
    for (const char* url : {"", "not an address", "ftp://127.0.0.1/x", "http://"}) {
        SCOPED_TRACE(url);
        *delegate = RecordingSubmission();
        dropbox->submitWithEmail("a@b.es", "s", "d", url);
        EXPECT_TRUE(delegate->failures.empty()) << "told on the next pass, not inside the call";
        // A single pass of the loop must be enough, because the refusal needs no exchange with a
        // server.
        base::RunLoop::main().runOnce();
        ASSERT_EQ(delegate->failures.size(), 1u);
        EXPECT_EQ(delegate->failures[0].code, ZendeskDropbox::kBadAddressError);
        EXPECT_FALSE(dropbox->isSubmitting());
    }
    // Checked after all the addresses: none of them may have led to a ticket.
    EXPECT_TRUE(helpDesk().tickets().empty());
}

TEST_F(ZendeskDropboxThreadsTest, ANewSubmissionDropsTheOneRunningAndADroppedSubmitterTellsNobody)
{
    // The delay keeps the first ticket unanswered while the second is submitted right behind it.
    helpDesk().enqueue(HelpDeskStandIn::created().withDelay(0.5));
    dropbox->submitWithEmail("a@b.es", "first", "d", ticketUrl());
    dropbox->submitWithEmail("a@b.es", "second", "d", ticketUrl());
    ASSERT_TRUE(runUntil([&] { return delegate->ended() >= 1; }, 20.0));
    // An outcome for the first ticket could still be on its way. After the marker has been told,
    // it would have been counted, so the exact number below can be trusted.
    waitForEarlierTickets();
    EXPECT_EQ(delegate->ended(), 1) << "only the second is told";
    EXPECT_EQ(delegate->succeeded, 1);

    auto other = ZendeskDropbox::make();
    auto otherDelegate = std::make_shared<RecordingSubmission>();
    other->setDelegate(otherDelegate);
    helpDesk().enqueue(HelpDeskStandIn::created().withDelay(0.3));
    other->submitWithEmail("a@b.es", "s", "d", ticketUrl());
    // Releases the test's reference while the answer is pending. The delegate lives on in its own
    // pointer, so a late call would still be counted.
    other.reset();
    waitForEarlierTickets();
    EXPECT_EQ(otherDelegate->ended(), 0);
}

} // namespace
