/*
 * Checks the views that present a prize: the two equipment item views and the shield-or-cash
 * amount. Each test makes a view, fills it as a screen would and reads back its labels, icons and
 * toggles. Item pictures and the club's shield come from a local test server held by the fixture,
 * so a test registers a picture there before the fill that asks for it and then runs the loop
 * until it arrives. The address bases and the team id live in shared managers, which is why the
 * fixture points them at its server and resets the bases afterwards.
 */
#include "tests/screens/framework/OverlayTestSupport.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/EquipmtBoostCellView.h"
#include "screens/squad/records/ShopItem.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether the image view shows the resource picture `name` (a missing one
// shows its labelled placeholder).
bool showsResource(const ui::ImageView& view, const std::string& name)
{
    // When the resource exists, the view must hold that very picture; any other image fails, even
    // one that looks alike.
    if (auto image = gfx::Image::named(name))
        return view.image() == image;
    // Without the resource, an empty view is not enough: the placeholder's name must match too, so
    // a wrong icon name is still caught where the pictures are not installed.
    return !view.image() && view.layer()->missingContentsName() == name;
}

// The shared sample item. Only position and picture vary; the fixed numbers return in the checks,
// for example duration 5 as "+5 matches" and attack 1200 as a number long enough to need
// formatting. Without an image name the item has no picture to load.
std::shared_ptr<ShopItem> equipment(int position, std::optional<std::string> image = std::nullopt)
{
    auto item = std::make_shared<ShopItem>();
    item->setType(ShopItem::kTypeEquipment);
    item->setName("Golden boots");
    item->setAttack(1200);
    item->setDefense(3);
    item->setDuration(5);
    item->setPosition(position);
    item->setImageName(std::move(image));
    return item;
}

// Keeps the order of the buttons, so the result can be compared directly with a row of expected
// flags.
std::vector<bool> selectedToggles(const std::vector<std::shared_ptr<ui::Button>>& buttons)
{
    std::vector<bool> selected;
    for (const auto& button : buttons)
        selected.push_back(button->isSelected());
    return selected;
}

// Adds to the overlay fixture the prize texts and a picture server of its own for each test.
class RewardViewsTest : public OverlayTest {
protected:
    void SetUp() override
    {
        // The base goes first because the texts below extend the ones it provides.
        OverlayTest::SetUp();
        // Works on a copy of the base's texts with three words added. They become the endings the
        // tests expect, such as "+5 matches" and "+50 Shields".
        Json texts = OverlayTest::texts();
        texts["comun"]["partidos"] = "matches";
        texts["comun"]["escudos"] = "Shields";
        texts["comun"]["cash"] = "Cash";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // Plain pictures and the club's own ("personalizada.") come from
        // two bases.
        AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the shared manager outlives this fixture, so it
        // must let go of the server's address before the server is destroyed with the fixture.
        AppConfigManager::sharedManager().setCDNBaseURL(std::nullopt);
        AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
        OverlayTest::TearDown();
    }

    // Constructed with the fixture, hence before SetUp asks it for its address, and destroyed only
    // after TearDown.
    TestServer server;
};

// Both item views fill their texts, toggles and icons alike.
template <typename View>
void checkEquipmentFills(const std::shared_ptr<View>& view)
{
    // An ordinary fill is judged by its toggles, a challenge fill by its single icon; the field
    // that does not apply stays empty or null and is not read.
    struct Case {
        int position;
        bool isChallenge;
        std::vector<bool> toggles; // keeper, defender, midfielder, forward
        const char* icon;          // with isChallenge
    };
    // Positions 1 to 4 light one toggle each, 5 lights all four and 0 none. In a challenge 0 and 5
    // share the icon for all positions, so {0, true} and {5, true} both expect "ico_all.png".
    const std::vector<Case> cases = {
        {1, false, {true, false, false, false}, nullptr}, {2, false, {false, true, false, false}, nullptr},
        {3, false, {false, false, true, false}, nullptr}, {4, false, {false, false, false, true}, nullptr},
        {5, false, {true, true, true, true}, nullptr},    {0, false, {false, false, false, false}, nullptr},
        {1, true, {}, "ico_gk.png"},                      {4, true, {}, "ico_fw.png"},
        {0, true, {}, "ico_all.png"},                     {5, true, {}, "ico_all.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position) + (c.isChallenge ? " challenge" : ""));
        // One view serves all the cases, so toggles lit by an earlier one are switched off by
        // hand. Otherwise the challenge cases, which expect four unlit toggles, could depend on
        // what ran before them.
        for (const auto& button : view->arrayPositionButtons())
            button->setSelected(false);
        view->fillWithEquipment(equipment(c.position), c.isChallenge, false);
        EXPECT_EQ(view->lblName()->text(), "Golden boots");
        // Expected through the same formatter the app uses, so the check does not fix a thousands
        // separator.
        EXPECT_EQ(view->lblAttack()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200));
        EXPECT_EQ(view->lblDefense()->text(), "3");
        EXPECT_EQ(view->lblDuration()->text(), "+5 matches");
        EXPECT_EQ(view->lblDesc()->text(), "");
        // Guards the comparisons below. A failure here leaves only this helper, so the test still
        // goes on to the other view.
        ASSERT_EQ(view->arrayPositionButtons().size(), 4u);
        // The icon may be read only in this branch: it is null in the ordinary cases, and a string
        // cannot be built from a null pointer.
        if (c.isChallenge) {
            EXPECT_TRUE(showsResource(*view->imgPosition(), c.icon));
            EXPECT_EQ(selectedToggles(view->arrayPositionButtons()),
                      std::vector<bool>(4, false));
        } else {
            EXPECT_EQ(selectedToggles(view->arrayPositionButtons()), c.toggles);
        }
    }
}

// The view type is deduced from each make(), so the two classes need no common base, only
// accessors with the same names.
TEST_F(RewardViewsTest, AnEquipmentPrizeShowsItsNumbersAndPositionsInBothItemViews)
{
    checkEquipmentFills(BonusEquipmtBoostView::make());
    checkEquipmentFills(EquipmtBoostCellView::make());
}

TEST_F(RewardViewsTest, AGeneralItemKeepsItsNameAndDescriptionAndHidesTheNumbers)
{
    auto view = BonusEquipmtBoostView::make();
    // Filled with equipment first on purpose: the numbers are then on show, and the empty labels
    // below prove that the second fill removes them.
    view->fillWithEquipment(equipment(2), false, false);
    auto general = std::make_shared<ShopItem>();
    general->setType(ShopItem::kTypeGeneral);
    general->setName("Energy drink");
    general->setItemDescription("Five more energy");
    view->fillWithEquipment(general, false, true);

    EXPECT_EQ(view->lblName()->text(), "Energy drink");
    EXPECT_EQ(view->lblDesc()->text(), "Five more energy");
    for (const auto& label : {view->lblAttack(), view->lblDefense(), view->lblDuration()})
        EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(view->icoAttack()->isHidden());
    EXPECT_TRUE(view->icoDefense()->isHidden());
    EXPECT_TRUE(view->imgPosition()->isHidden());
    // A level-up prize draws every text highlighted.
    for (const auto& label :
         {view->lblName(), view->lblDesc(), view->lblAttack(), view->lblDefense(), view->lblDuration()})
        EXPECT_TRUE(label->isHighlighted());
}

TEST_F(RewardViewsTest, AnItemOfAnotherTypeOrWithMissingFieldsShowsItsNameOnly)
{
    auto view = BonusEquipmtBoostView::make();
    // Built from an empty dictionary, so it has neither a known type nor a name. The challenge
    // flag in the fill is what keeps the position icon visible.
    auto odd = ShopItem::initWithDictionary(Json::object(), 7);
    view->fillWithEquipment(odd, true, false);
    EXPECT_EQ(view->lblName()->text(), "");
    EXPECT_EQ(view->lblAttack()->text(), "");
    EXPECT_FALSE(view->imgPosition()->isHidden());
    EXPECT_EQ(view->imgEquipment()->image(), nullptr);
    // No expectation follows: a null item only has to be accepted without a crash.
    view->fillWithEquipment(nullptr, false, false);
}

// An item with its own base is fetched from there, any other from the general address. Both lead
// to the same server here, and only the "rivals/" part of the path tells them apart.
TEST_F(RewardViewsTest, TheItemPictureComesFromTheItemsOwnBaseOrTheContentNetwork)
{
    struct Case {
        const char* name;
        bool ownBase;
    };
    for (const Case c : {Case{"item_7.png", false}, Case{"rival_item_9.png", true}}) {
        SCOPED_TRACE(c.name);
        const std::string base = server.server().cdnBaseUrl() + "rivals/";
        auto item = equipment(1, c.name);
        if (c.ownBase)
            item->setCdnBase(base);
        // Own base: base, device folder and name are joined by hand. Otherwise the manager builds
        // the address. This URL is also the key under which the cache is asked at the end.
        const std::string url = c.ownBase ? base + AppConfigManager::getDeviceImageBaseName() + c.name
                                          : *AppConfigManager::CDNBaseURLWithImageName(c.name);
        server.server().addImage(std::string(c.ownBase ? "rivals/" : "") + AppConfigManager::getDeviceImageBaseName() +
                                     c.name,
                                 pngOf(6));
        auto view = BonusEquipmtBoostView::make();
        // Hidden beforehand, so that the fill has to bring picture and shadow back.
        view->forzeHideImage();
        EXPECT_TRUE(view->imgEquipmentShadow()->isHidden());
        view->fillWithEquipment(item, false, false);
        EXPECT_FALSE(view->imgEquipment()->isHidden());
        EXPECT_FALSE(view->imgEquipmentShadow()->isHidden());
        // The picture arrives asynchronously. The wait has to be asserted, because with no picture
        // the comparison below could match null with null and pass.
        ASSERT_TRUE(runUntil([&] { return view->imgEquipment()->image() != nullptr; }));
        EXPECT_EQ(view->imgEquipment()->image(), VSMImageManager::imageInCacheWithURL(url));
    }
}

TEST_F(RewardViewsTest, AViewFilledTwiceKeepsTheSecondPictureAndTheCellDropsTheFirstAtOnce)
{
    auto first = equipment(1, "first.png");
    auto second = equipment(1, "second.png");
    // Both addresses are read with value() next, which needs them to be present.
    ASSERT_TRUE(first->imageURL() && second->imageURL());
    const std::string firstURL = first->imageURL().value();
    const std::string secondURL = second->imageURL().value();
    auto firstImage = gfx::Image::blank(3, 3);
    auto secondImage = gfx::Image::blank(5, 5);
    // Only the first picture is cached, so the first fill shows it at once while the second has to
    // wait for an answer.
    VSMImageManager::sharedManager()->saveImageInMemoryCache(firstImage, firstURL);

    auto view = BonusEquipmtBoostView::make();
    view->fillWithEquipment(first, false, false);
    EXPECT_EQ(view->imgEquipment()->image(), firstImage);
    auto cell = EquipmtBoostCellView::make();
    cell->fillWithEquipment(first, false, false);
    EXPECT_EQ(cell->imgEquipment()->image(), firstImage);

    // The second picture is not cached: the view keeps the first until it
    // comes, the reused cell shows none.
    view->fillWithEquipment(second, false, false);
    cell->fillWithEquipment(second, false, false);
    EXPECT_EQ(view->imgEquipment()->image(), firstImage);
    EXPECT_EQ(cell->imgEquipment()->image(), nullptr);

    auto& manager = *VSMImageManager::sharedManager();
    // The answers are handed over by direct calls instead of through the server, which lets the
    // test fix their order: second picture first, first picture late. Each view has to compare the
    // URL with that of its current item.
    view->imageManager(manager, secondImage, secondURL, {});
    cell->imageManager(manager, secondImage, secondURL, {});
    // A late answer for the first picture replaces nothing.
    view->imageManager(manager, firstImage, firstURL, {});
    cell->imageManager(manager, firstImage, firstURL, {});
    EXPECT_EQ(view->imgEquipment()->image(), secondImage);
    EXPECT_EQ(cell->imgEquipment()->image(), secondImage);

    // An item without a picture: the cell shows none, the view keeps its own.
    cell->fillWithEquipment(equipment(1), false, false);
    view->fillWithEquipment(equipment(1), false, false);
    EXPECT_EQ(cell->imgEquipment()->image(), nullptr);
    EXPECT_EQ(view->imgEquipment()->image(), secondImage);
}

TEST_F(RewardViewsTest, ShieldsAndCashShowTheirIconAndAmount)
{
    // Type 1 is shields and type 2 cash. An amount of 0 leaves the text empty, without a "+0", but
    // still sets the icon.
    struct Case {
        int amount;
        int type;
        std::string label;
        const char* icon;
    };
    const std::string thousand = VSMFormat::vsm_stringWithDecimalFormatFromInt(1000);
    const std::vector<Case> cases = {
        {50, 1, "+50 Shields", "reward_shield.png"},
        {1000, 2, "+" + thousand + " Cash", "reward_cash.png"},
        {0, 1, "", "reward_shield.png"},
        {0, 2, "", "reward_cash.png"},
    };
    UserManager::sharedManager().setIdTeam(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto bonus = BonusShieldCash::make();
        bonus->fillBonusWithAmount(c.amount, c.type);
        EXPECT_EQ(bonus->lblShieldCash()->text(), c.label);
        EXPECT_TRUE(showsResource(*bonus->imgShieldCash(), c.icon));
    }

    // Any other type changes nothing.
    auto bonus = BonusShieldCash::make();
    // A text no fill would produce, so that both overwriting and clearing it would show.
    bonus->lblShieldCash()->setText("kept");
    bonus->fillBonusWithAmount(7, 3);
    EXPECT_EQ(bonus->lblShieldCash()->text(), "kept");
    EXPECT_EQ(bonus->imgShieldCash()->image(), nullptr);
}

TEST_F(RewardViewsTest, TheClubShieldReplacesTheFallbackWhenItArrivesOrShowsAtOnceWhenCached)
{
    UserManager::sharedManager().setIdTeam(12);
    const auto url = *AppConfigManager::CDNBaseURLWithImageName("personalizada.reward_shield_12.png");
    // Registered before the fill, which is what starts the request.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "personalizada.reward_shield_12.png",
                             pngOf(9));
    auto bonus = BonusShieldCash::make();
    bonus->fillBonusWithAmount(20, 1);
    EXPECT_TRUE(showsResource(*bonus->imgShieldCash(), "reward_shield.png"));
    // May be null where the resource is not installed. The wait is therefore for a change from
    // this value, and the check after it rules out a change to nothing.
    const auto fallback = bonus->imgShieldCash()->image();
    ASSERT_TRUE(runUntil([&] { return bonus->imgShieldCash()->image() != fallback; }));
    ASSERT_NE(bonus->imgShieldCash()->image(), nullptr);
    // The width of 9 identifies the served picture, made with pngOf(9).
    EXPECT_EQ(bonus->imgShieldCash()->image()->pixelWidth(), 9);

    auto cached = BonusShieldCash::make();
    cached->fillBonusWithAmount(20, 1);
    // Read straight after the fill without running the loop, so the picture can only have come
    // from the cache.
    EXPECT_EQ(cached->imgShieldCash()->image(), VSMImageManager::imageInCacheWithURL(url));
}

// On a tablet the amount is drawn at the tablet's size; placed in a container
// laid out for a phone (an overlay still drawn at a phone's size) it shrinks
// to the container's width, icon and font alike, but never below the phone's
// own layout, which a phone keeps whatever its container.
TEST_F(RewardViewsTest, AnAmountTakesTheTabletsSizeAndShrinksOnlyIntoAPhonesContainer)
{
    // A phone stays at 160 whatever the container. A tablet starts from 320 and follows a narrower
    // container down to 160: in 480 it stays 320, in 240 it becomes 240, and in 136 it stops at
    // 160, wider than the container.
    struct Case {
        bool pad;
        double container;
        double width;
    };
    for (const Case c : {Case{false, 240, 160}, Case{false, 136, 160}, Case{true, 480, 320}, Case{true, 240, 240},
                         Case{true, 136, 160}}) {
        SCOPED_TRACE(std::string(c.pad ? "tablet" : "phone") + " in " + std::to_string(int(c.container)));
        // Device and screen are set before the view is made, since its initial size is read right
        // after.
        device::Device::setCurrent(device::Device(c.pad ? device::UserInterfaceIdiom::Pad
                                                        : device::UserInterfaceIdiom::Phone,
                                                  "Linux", "8.0", c.pad ? "pad" : "phone"));
        device::Screen::setMain(c.pad ? device::Screen::pad() : device::Screen::phone());
        auto container = ui::View::make({0, 0, c.container, 150});
        auto bonus = BonusShieldCash::make();
        // Size and font as made, taken before fitInto changes them; they are the reference for the
        // scale below.
        const double madeWidth = bonus->bounds().width();
        const double madeFont = bonus->lblShieldCash()->font().size;
        bonus->fillBonusWithAmount(5000, BonusShieldCash::kTypeCash);
        bonus->fitInto(*container);
        container->addSubview(bonus);

        EXPECT_DOUBLE_EQ(bonus->bounds().width(), c.width);
        // An amount made 320 wide and fitted to 240 gives 0.75, so its font must be three quarters
        // of the original too.
        const double scale = c.width / madeWidth;
        EXPECT_DOUBLE_EQ(bonus->lblShieldCash()->font().size, madeFont * scale);
        const gfx::Rect icon = bonus->imgShieldCash()->frame();
        EXPECT_DOUBLE_EQ(icon.height(), bonus->bounds().height()) << "the icon spans the amount's height";
        // The margin of 0.01 absorbs floating-point error from scaling.
        EXPECT_LE(bonus->lblShieldCash()->frame().maxX(), bonus->bounds().width() + 0.01);
        EXPECT_GE(bonus->lblShieldCash()->frame().minX(), icon.maxX()) << "the amount stays beside its icon";
    }
}

} // namespace
