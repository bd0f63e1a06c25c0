/*
 * Buys items in the shop through ShopItemView: the buy tap leads to a confirmation, to a question
 * about too little cash or shields, or straight to a store for a link item, and a yes to the
 * confirmation sends "comprar". The answer brings the result shown in the CongratulationsOverlay
 * and a whole new catalogue that refills the shop. The user's level, cash and shields in the
 * shared UserManager decide which path an item takes, so SetUp fixes them and tests change them
 * before the tap. Other tests check how a single view is filled and turned over, and how a result
 * is coloured.
 */
#include "screens/market/ShopItemView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/market/CongratulationsOverlay.h"
#include "tests/screens/market/ShopTestSupport.h"
#include "screens/framework/ShopNotifications.h"
#include "screens/framework/Navigator.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;
using VSMFormat::vsm_stringWithDecimalFormatFromInt;

class ShopItemViewTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        UserManager& user = UserManager::sharedManager();
        // Chosen around the catalogue's prices: 60000 cash covers item 1 at 50000, while 5 shields
        // fall short of item 2 at 10. Level 10 is one below the locked item's minimum of 11.
        user.setNivel(10);
        user.setBudget(60000);
        user.setShields(5);
    }

    // The view showing item `id` in the shop's table, if any.
    static std::shared_ptr<ShopItemView> viewOf(ShopView& shop, int id)
    {
        // Searches the visible cells alone, so an item scrolled out of sight gives null. Hidden
        // views and views without an item are passed over, the latter before myId() could be read
        // through a null pointer.
        for (const auto& cell : shop.tableView()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<ShopViewCell>(cell))
                for (const auto& view : row->arrayShopItems())
                    if (!view->isHidden() && view->item() && view->item()->myId() == id)
                        return view;
        return nullptr;
    }

    // A purchase answer: the result record and the catalogue again, with
    // item 1's row showing it was bought.
    static Json purchaseAnswer(const Json& message)
    {
        // The new catalogue differs from the first in one name, so "Item 1 (bought)" in the shop
        // can have come from this answer alone. The cash is what is left after buying item 1:
        // 60000 - 50000 = 10000.
        Json answer = catalogueAnswer();
        answer["datos"]["general"][0]["nombre"] = "Item 1 (bought)";
        answer["datos"]["mensaje"] = message;
        answer["usuario"] = {{"presupuesto", 10000}, {"manten_ef", 4}};
        return answer;
    }

    std::size_t requests(const std::string& op)
    {
        std::size_t count = 0;
        // Adds 1 for a match and 0 otherwise. count() is asked first because at() throws on a form
        // without an op.
        for (const auto& request : server.server().requestsFor("tienda"))
            count += request.form.count("op") && request.form.at("op") == op;
        return count;
    }
};

TEST_F(ShopItemViewTest, ACashItemBoughtWithEnoughCashIsConfirmedSentShownAndRefilledFromItsAnswer)
{
    // Both counters are created before the shop opens, so a notification posted at any point of
    // the test is counted.
    NotificationCounter bought(ShopNotifications::kShopItemBoughtNotification);
    NotificationCounter closedAfterPurchase(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    auto view = viewOf(*shop, 1);
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->btnBuy()->isHidden());
    ASSERT_TRUE(tap(*view->btnBuy()));

    auto question = lastMessage();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), ShopItemView::kAskConfirmation);
    EXPECT_EQ(lastMessageText(), "Buy Item 1 for " + vsm_stringWithDecimalFormatFromInt(50000) + " cash?");
    EXPECT_EQ(requests("comprar"), 0u);

    // antes is the 3 shown as before. The record has no after value; the 4 shown is the manten_ef
    // of the answer's user record.
    Json result = {{"titulo", "Well done"}, {"imagen", "tienda_1.png"}, {"nombre", "Item 1"},
                   {"descripcion", "One more"},  {"nuevo", 0}, {"antes", 3}};
    server.server().enqueue("tienda", "comprar", Answer::json(purchaseAnswer(result)));
    ASSERT_TRUE(answer(question, true));
    ASSERT_TRUE(waitForRequests("tienda", 2));
    ASSERT_TRUE(waitForAnswers(shop.get()));

    const auto form = lastForm("tienda");
    EXPECT_EQ(form.at("op"), "comprar");
    EXPECT_EQ(form.at("id"), "1");
    EXPECT_EQ(form.at("tipo"), "1");
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"CashGastado:TiendaGeneral=50000@1"})) << "the item is the area";
    EXPECT_EQ(bought.count, 1);

    auto congratulations = std::dynamic_pointer_cast<CongratulationsOverlay>(topOverlay());
    ASSERT_TRUE(congratulations);
    EXPECT_EQ(congratulations->myType(), CongratulationsOverlay::kTypeGeneral);
    EXPECT_EQ(congratulations->lblTitle()->text(), "Well done");
    EXPECT_EQ(congratulations->txtView()->text(), "One more");
    EXPECT_FALSE(congratulations->viewMatch()->isHidden());
    EXPECT_EQ(congratulations->lblBefore()->text(), "3");
    EXPECT_EQ(congratulations->lblAfter()->text(), "4");
    EXPECT_TRUE(congratulations->viewNewEquipment()->isHidden());

    // Refilled from the answer, with no new catalogue request.
    EXPECT_EQ(requests("dame_datos"), 1u);
    EXPECT_EQ(shop->arrayGeneral().at(0)->name(), "Item 1 (bought)");
    EXPECT_TRUE(shop->anyChanges());

    congratulations->hide();
    shop->hide();
    finishAnimations();
    // The second hide() checks that closing again does not post the notification a second time.
    shop->hide();
    EXPECT_EQ(closedAfterPurchase.count, 1);
}

TEST_F(ShopItemViewTest, TooFewShieldsAsksToGoToTheStoreAndOnceDeclinedALaterTapConfirmsTheBuy)
{
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    auto view = viewOf(*shop, 2); // 10 shields, 5 held
    ASSERT_TRUE(view);

    ASSERT_TRUE(tapBuy(*view));
    auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(lastMessage());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), ShopItemView::kAskNotEnoughShields);
    EXPECT_EQ(lastMessageText(), "Not enough shields");
    ASSERT_TRUE(answer(question, true));
    EXPECT_EQ(storesOpened, (std::vector<int>{Navigator::kBuyShields}));
    // redirectBuyType is back at 0 once the store has been opened, leaving no redirect behind for
    // the next question.
    EXPECT_EQ(view->redirectBuyType(), 0);

    finishAnimations(); // the question closes before the next tap
    ASSERT_TRUE(tapBuy(*view));
    question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(lastMessage());
    ASSERT_TRUE(question);
    ASSERT_TRUE(answer(question, false));
    EXPECT_EQ(storesOpened.size(), 1u);

    // Shields bought meanwhile: the confirmation comes, and its yes buys.
    UserManager::sharedManager().setShields(50);
    finishAnimations();
    ASSERT_TRUE(tapBuy(*view));
    auto confirmation = lastMessage();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->type(), ShopItemView::kAskConfirmation);
    EXPECT_EQ(lastMessageText(), "Buy Item 2 for 10 shields?");
    // An empty result record is enough here; the test looks at the request and the recorded
    // spending, not at the congratulations.
    server.server().enqueue("tienda", "comprar", Answer::json(purchaseAnswer(Json::object())));
    ASSERT_TRUE(answer(confirmation, true));
    ASSERT_TRUE(waitForRequests("tienda", 2));
    ASSERT_TRUE(waitForAnswers(shop.get()));
    EXPECT_EQ(lastForm("tienda").at("op"), "comprar");
    EXPECT_EQ(lastForm("tienda").at("id"), "2");
    EXPECT_EQ(storesOpened.size(), 1u);
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"ShieldsGastados:TiendaGeneral=10@2"}));
}

TEST_F(ShopItemViewTest, ACatalogueReloadedWhileTheConfirmationShowsStillBuysTheItemConfirmed)
{
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    auto view = viewOf(*shop, 1);
    ASSERT_TRUE(view);
    ASSERT_TRUE(tapBuy(*view));
    auto confirmation = lastMessage();
    ASSERT_TRUE(confirmation);

    // A limited edition ended meanwhile: the new catalogue puts item 3 where
    // item 1 was.
    Json reordered = catalogueAnswer();
    std::swap(reordered["datos"]["general"][0], reordered["datos"]["general"][2]);
    server.server().enqueue("tienda", "dame_datos", Answer::json(reordered));
    base::NotificationCenter::defaultCenter().post(ShopViewCore::kRefreshDataNotification);
    ASSERT_TRUE(waitForRequests("tienda", 2));
    ASSERT_TRUE(waitForAnswers(shop.get()));
    // The condition the test depends on: the same view now holds item 3 while the open question is
    // still about item 1. Reading the item from the view at the yes would buy the wrong one.
    ASSERT_EQ(view->item()->myId(), 3);

    server.server().enqueue("tienda", "comprar", Answer::json(purchaseAnswer(Json::object())));
    ASSERT_TRUE(answer(confirmation, true));
    ASSERT_TRUE(waitForRequests("tienda", 3));
    ASSERT_TRUE(waitForAnswers(shop.get()));
    EXPECT_EQ(lastForm("tienda").at("id"), "1");
    // The recorded price and number also follow the confirmed item, 50000 and 1.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"CashGastado:TiendaGeneral=50000@1"}));
}

TEST_F(ShopItemViewTest, NotEnoughCashAsksWithTheCashPictureAndYesOpensTheCashStore)
{
    // 100 is far below item 1's 50000, so the cash question comes in place of the confirmation.
    UserManager::sharedManager().setBudget(100);
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    auto view = viewOf(*shop, 1);
    ASSERT_TRUE(view);
    ASSERT_TRUE(tapBuy(*view));
    auto question = lastMessage();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), ShopItemView::kAskNotEnoughCash);
    EXPECT_EQ(question->pictureName(), "alert_cash.png");
    ASSERT_TRUE(answer(question, true));
    EXPECT_EQ(storesOpened, (std::vector<int>{Navigator::kBuyCash}));
    EXPECT_EQ(requests("comprar"), 0u);
}

TEST_F(ShopItemViewTest, AFailedPurchaseChangesNothingHere)
{
    NotificationCounter bought(ShopNotifications::kShopItemBoughtNotification);
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    auto view = viewOf(*shop, 1);
    ASSERT_TRUE(view);
    ASSERT_TRUE(tapBuy(*view));
    auto confirmation = lastMessage();
    ASSERT_TRUE(confirmation);
    ASSERT_EQ(confirmation->type(), ShopItemView::kAskConfirmation);
    // 99 is a refusal here, unlike in a promotion's answer, where it counts as a success. Nothing
    // may be announced, recorded or congratulated, and the shop does not count as changed.
    server.server().enqueue("tienda", "comprar", Answer::json({{"status", 99}, {"mensaje", "Not today"}}));
    ASSERT_TRUE(answer(confirmation, true));
    ASSERT_TRUE(waitForRequests("tienda", 2));
    ASSERT_TRUE(waitForAnswers(shop.get()));
    EXPECT_EQ(bought.count, 0);
    EXPECT_TRUE(designEvents().empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<CongratulationsOverlay>(topOverlay()));
    EXPECT_FALSE(shop->anyChanges());
}

TEST_F(ShopItemViewTest, AnItemFillsItsPriceBadgeLockAndLimitedLineByWhatItIs)
{
    // kind and limited choose the view; the flags after them say which parts must be visible.
    // badgeLit is the highlighted state of the new badge, and counting tells whether the limited
    // line runs as a countdown.
    struct Case {
        const char* name;
        Json item;
        int kind;
        bool limited;
        bool buy, offer, locked, badge, badgeLit;
        std::string limitedText;
        bool counting;
    };
    // The user's level is 10, so a minimum of 11 locks the item by the smallest margin.
    Json locked = generalItem(7, 1, 10);
    locked["min_nivel"] = 11;
    Json fresh = generalItem(8, 2, 1000);
    fresh["nuevo"] = 1;
    // The numbers behind the limited cases: 3 * 3600 + 5 seconds read 03h 00m 05s, and a stock of
    // -3 is shown as 0 units. 2147483647 is the largest 32-bit int, so adding to it in an int
    // would overflow; the line still has to run. An offer of 15 on a price of 20 hides the plain
    // buy button, shows both prices and lights the badge, which a new item shows unlit.
    const Case cases[] = {
        {"regular", generalItem(1, 2, 1000), 1, false, true, false, false, false, false, "", false},
        {"on offer", generalItem(2, 1, 20, 15), 1, false, false, true, false, true, true, "", false},
        {"new", fresh, 1, false, true, false, false, true, false, "", false},
        {"one level short", locked, 1, false, false, false, true, false, false, "", false},
        {"limited with units", limited(generalItem(3, 1, 10), 1, 25, 0), 1, true, true, false, false, false, false,
         "25 units", false},
        {"limited counting down", limited(equipment(4, 1, 10, 2), 2, 0, 3 * 3600 + 5), 2, true, true, false, false,
         false, false, "03h 00m 05s", true},
        {"limited with a negative stock", limited(generalItem(5, 1, 10), 1, -3, 0), 1, true, true, false, false,
         false, false, "0 units", false},
        {"limited for ever", limited(equipment(6, 1, 10, 0), 2, 0, 2147483647), 2, true, true, false, false, false,
         false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Limited edition comes before the kind in this choice: a limited piece of equipment is
        // read as kTypeLimitedEdition, while its view is still made for kind 2.
        auto item = ShopItem::initWithDictionary(c.item, c.limited ? ShopItem::kTypeLimitedEdition
                                                                   : c.kind == 1 ? ShopItem::kTypeGeneral
                                                                                 : ShopItem::kTypeEquipment);
        item->setIsLimitedEdition(c.limited);
        auto view = ShopItemView::make(c.kind, c.limited);
        ASSERT_TRUE(view);
        view->fillWithItem(item);
        EXPECT_EQ(!view->btnBuy()->isHidden(), c.buy);
        EXPECT_EQ(!view->btnBuyOffer()->isHidden(), c.offer);
        EXPECT_EQ(!view->btnBuyOldPrize()->isHidden(), c.offer);
        EXPECT_EQ(!view->imgBloqued()->isHidden(), c.locked);
        EXPECT_EQ(!view->imgNew()->isHidden(), c.badge);
        EXPECT_EQ(view->imgNew()->isHighlighted(), c.badgeLit);
        if (c.offer) {
            EXPECT_EQ(view->btnBuyOffer()->currentTitle(), "15");
            EXPECT_EQ(view->btnBuyOldPrize()->currentTitle(), "20");
            // The old price sits on a button too, which stays disabled so that a tap on the 20
            // does nothing.
            EXPECT_FALSE(view->btnBuyOldPrize()->isEnabled());
        }
        EXPECT_EQ(view->lblBloqued()->text(), c.locked ? "From level 11" : "");
        if (c.limited) {
            EXPECT_EQ(view->lblLimitedDate()->isRunning(), c.counting);
            // An empty limitedText means the text is not checked, as in the "limited for ever"
            // case, where the running state alone matters.
            if (!c.limitedText.empty()) {
                EXPECT_EQ(view->lblLimitedDate()->text(), c.limitedText);
            }
        }
    }
}

TEST_F(ShopItemViewTest, EquipmentShowsItsBoostAndALinkItemOpensTheStoreWithoutAQuestion)
{
    auto item = ShopItem::initWithDictionary(equipment(9, 2, 1000, 1), ShopItem::kTypeEquipment);
    auto view = ShopItemView::make(ShopItemView::kKindEquipment, false);
    view->fillWithItem(item);
    EXPECT_EQ(view->lblYouHave()->text(), "You have 2");
    EXPECT_EQ(view->lblAmountGiven()->text(), "x5");
    EXPECT_EQ(view->lblAttack()->text(), "40");
    EXPECT_EQ(view->lblDefense()->text(), vsm_stringWithDecimalFormatFromInt(1250));

    // An item with op set to the cash store's operation is a link and not a purchase. Its button
    // carries a text in place of the price, and the empty desc leaves nothing to turn over to, so
    // the info button is hidden.
    Json link = generalItem(10, 3, 0);
    link["op"] = ShopItemView::kBuyCashOperation;
    link["desc"] = "";
    auto linkView = ShopItemView::make(ShopItemView::kKindGeneral, false);
    linkView->fillWithItem(ShopItem::initWithDictionary(link, ShopItem::kTypeGeneral));
    EXPECT_EQ(linkView->btnBuy()->currentTitle(), "Buy more");
    EXPECT_TRUE(linkView->btnInfo()->isHidden());
    // The tap needs the view in the window; the equipment view above is read without being tapped,
    // so it is not added.
    window->addSubview(linkView);
    ASSERT_TRUE(tapBuy(*linkView));
    EXPECT_EQ(storesOpened, (std::vector<int>{Navigator::kBuyCash}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ShopItemViewTest, TheInfoButtonTurnsTheItemOverToItsDescriptionAndBack)
{
    auto view = ShopItemView::make(ShopItemView::kKindGeneral, false);
    view->fillWithItem(ShopItem::initWithDictionary(generalItem(1, 1, 10), ShopItem::kTypeGeneral));
    window->addSubview(view);
    EXPECT_FALSE(view->btnInfo()->isHidden());
    EXPECT_EQ(view->lblDescription()->text(), "What item 1 does");
    ASSERT_TRUE(tap(*view->btnInfo()));
    EXPECT_FALSE(view->descView()->isHidden());
    EXPECT_TRUE(view->imgItem()->isHidden());
    EXPECT_TRUE(view->imgShadow()->isHidden());
    // The turn has to end before the second tap, or that tap could fall on a view still in motion.
    advance(ShopItemView::kFlipDuration);
    ASSERT_TRUE(tap(*view->btnInfo()));
    EXPECT_TRUE(view->descView()->isHidden());
    EXPECT_FALSE(view->imgItem()->isHidden());
}

TEST_F(ShopItemViewTest, TheResultComparesBeforeAndAfterInItsColours)
{
    UserManager& user = UserManager::sharedManager();
    // The user's totals are the values after: attack falls from 1180 to 1100 and is red, defence
    // stays at 1300 and is light grey.
    user.setAttack(1100);
    user.setDefense(1300);
    auto overlay = CongratulationsOverlay::make();
    overlay->showWithType(CongratulationsOverlay::kTypeEquipment,
                          {{"titulo", "New kit"}, {"nombre", "Boots"}, {"nuevo", 1}, {"antes_ataque", 1180},
                           {"antes_defensa", 1300}});
    // nuevo chooses the panel: 1 shows the new equipment's totals, 0 the count of matches before
    // and after, and -1 neither.
    EXPECT_FALSE(overlay->viewNewEquipment()->isHidden());
    EXPECT_TRUE(overlay->viewMatch()->isHidden());
    EXPECT_EQ(overlay->txtTotalAttack()->text(), "Total attack");
    EXPECT_EQ(overlay->lblAttackBefore()->text(), vsm_stringWithDecimalFormatFromInt(1180));
    EXPECT_EQ(overlay->lblAttackAfter()->text(), vsm_stringWithDecimalFormatFromInt(1100));
    EXPECT_EQ(overlay->lblAttackAfter()->textColor(), gfx::Color::rgba(0.8, 0.2, 0.2));
    EXPECT_EQ(overlay->lblDefenseAfter()->textColor(), gfx::Color::rgba(0.8, 0.8, 0.8));

    struct Case {
        int before, after;
        gfx::Color colour;
        const char* picture;
    };
    // Fewer than before is red, the same is grey and more is green; the picture follows the same
    // rule from the two numbers. Here despues gives the after value in the result itself.
    for (const Case& c : {Case{5, 3, gfx::Color::rgba(0.8, 0.2, 0.2), "ico_datared.png"},
                          Case{5, 5, gfx::Color::rgba(0.8, 0.8, 0.8), "ico_datawhite.png"},
                          Case{5, 10, gfx::Color::rgba(0.2, 0.8, 0.0), "ico_datagreen.png"}}) {
        auto more = CongratulationsOverlay::make();
        more->showWithType(CongratulationsOverlay::kTypeEquipment, {{"nuevo", 0}, {"antes", c.before}, {"despues", c.after}});
        EXPECT_FALSE(more->viewMatch()->isHidden());
        EXPECT_TRUE(more->viewNewEquipment()->isHidden());
        EXPECT_EQ(more->txtMatches()->text(), "matches");
        EXPECT_EQ(more->lblAfter()->textColor(), c.colour);
        EXPECT_EQ(CongratulationsOverlay::comparisonImage(c.before, c.after), std::string(c.picture));
    }

    // A general item won or bought for the first time shows no comparison.
    auto first = CongratulationsOverlay::make();
    first->showWithType(CongratulationsOverlay::kTypeGeneral, {{"nuevo", -1}});
    EXPECT_TRUE(first->viewMatch()->isHidden());
    EXPECT_TRUE(first->viewNewEquipment()->isHidden());
}

} // namespace
