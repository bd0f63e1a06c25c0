#include "server/StandInServer.h"

#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/device/StoreStandIn.h"
#include "platform/net/HttpClient.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using device::StoreStandIn;

constexpr const char* kSmallShields = "com.kolvane.local.escudos1"; // 50 shields, 0.99
constexpr const char* kCash = "com.kolvane.local.cash1";            // 100000 cash
constexpr const char* kLicence = "com.kolvane.local.licencia1";

// Gives both ids the same value, as for a first purchase; the ledger assertions look only at the
// transaction id.
Json purchase(const std::string& id, const std::string& product)
{
    return {{"transaction_id", id}, {"original_transaction_id", id}, {"product_id", product}};
}

class PurchaseLedgerTest : public StandInServerTest {
protected:
    // Checks only that the exchange itself succeeded; whether the receipt was accepted is read by
    // the caller from "status" in the body.
    Json check(const std::string& receiptFileText)
    {
        net::HttpRequest request;
        request.method = "POST";
        request.url = baseUrl() + "verifying_receipt.php";
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        std::string escaped;
        // Base64 uses three characters that mean something else in a form body. A bare '+', for
        // example, would be decoded as a space and damage the receipt, so "ab+/" goes out as
        // "ab%2B%2F".
        for (char c : base::base64Encode(receiptFileText))
            escaped += c == '+' ? std::string("%2B") : c == '/' ? std::string("%2F") : c == '=' ? std::string("%3D")
                                                                                                  : std::string(1, c);
        request.body = "user_rm=1&subscription=0&receipt=" + escaped;
        const auto response = net::HttpClient().perform(request);
        EXPECT_FALSE(response.error);
        return base::tryParseJson(response.body);
    }
};

TEST_F(PurchaseLedgerTest, EachTransactionOfASignedReceiptIsCreditedOnce)
{
    const Json first = check(StoreStandIn::signedReceipt(Json::array({purchase("t1", kSmallShields)})));
    EXPECT_EQ(first["status"], 0);
    EXPECT_EQ(first["beneficio"], 99);
    EXPECT_EQ(first["tipo"], 1);
    EXPECT_EQ(first["usuario"]["escudos"], 40 + 50);

    // The receipt grows: only the new transaction is credited.
    const Json second = check(StoreStandIn::signedReceipt(
        Json::array({purchase("t1", kSmallShields), purchase("t2", kCash), purchase("t3", kLicence)})));
    EXPECT_EQ(second["status"], 0);
    EXPECT_EQ(second["tipo"], 2);
    // t1 is in this receipt again but adds nothing: the sum covers t2 and t3 alone, and the
    // shields below stay at 90.
    EXPECT_EQ(second["beneficio"], 89 + 299);
    EXPECT_EQ(second["usuario"]["escudos"], 90);

    // The same again: status 0, nothing credited.
    const Json again = check(StoreStandIn::signedReceipt(Json::array({purchase("t1", kSmallShields)})));
    EXPECT_EQ(again["status"], 0);
    EXPECT_EQ(again["beneficio"], 0);

    // Totals over all three checks: t1 was sent three times and counts once, which leaves t1, t2
    // and t3.
    auto& ledger = server().purchases();
    EXPECT_EQ(ledger.credits().size(), 3u);
    EXPECT_EQ(ledger.timesCredited("t1"), 1);
    EXPECT_EQ(ledger.creditedShields(), 50);
    EXPECT_EQ(ledger.creditedCash(), 100000);
    EXPECT_EQ(ledger.licences(), std::set<std::string>{kLicence});
}

TEST_F(PurchaseLedgerTest, AMissingForgedOrUnreadableReceiptIsRefusedWithAMessage)
{
    const std::string forged = StoreStandIn::signedReceipt(Json::array({purchase("t1", kSmallShields)}), "guessed");
    std::string tampered = StoreStandIn::signedReceipt(Json::array({purchase("t1", kSmallShields)}));
    Json edited = base::parseJson(tampered);
    // Swaps the payload and keeps the rest of the signed receipt, so the signature no longer
    // belongs to the purchases.
    edited["payload"] = base::base64Encode(base::dumpJson(Json{{"purchases", Json::array({purchase("t9", kCash)})}}));
    for (const std::string& receipt : {std::string(), forged, base::dumpJson(edited), std::string("not json")}) {
        const Json answer = check(receipt);
        EXPECT_EQ(answer["status"], 1);
        EXPECT_TRUE(answer["mensaje"].is_string());
    }
    EXPECT_TRUE(server().purchases().credits().empty());
}

TEST_F(PurchaseLedgerTest, PurchasesWithoutUsableIdsAreLeftOutAndTheOthersCredited)
{
    // Four entries are unusable in different ways: a numeric id, a product that is an array, an
    // empty id and a bare string. The good one comes last, so a bad entry must not end the loop
    // early.
    const Json purchases = Json::array({{{"transaction_id", 5}, {"product_id", kCash}},
                                        {{"transaction_id", "t1"}, {"product_id", Json::array()}},
                                        {{"transaction_id", ""}, {"product_id", kCash}},
                                        "t2",
                                        purchase("t3", kSmallShields)});
    const Json answer = check(StoreStandIn::signedReceipt(purchases));
    EXPECT_EQ(answer["status"], 0);
    EXPECT_EQ(answer["beneficio"], 99);
    // Must stop the test on failure, since the next line indexes the first credit.
    ASSERT_EQ(server().purchases().credits().size(), 1u);
    EXPECT_EQ(server().purchases().credits()[0].transactionId, "t3");
}

} // namespace
