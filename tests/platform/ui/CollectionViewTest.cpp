/*
 * Checks a collection view with a flow layout: where items and headers land, how cells are reused
 * while scrolling, and how taps become selections. One object serves as both data source and
 * delegate. It says how many items each section has, dequeues cells loaded from an interface file
 * and records the selections. Tests change its counts and then call reloadData(), which makes the
 * view take the new numbers. The expected frames all follow from the layout built in SetUp().
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/BuildPaths.h"

#include <stdexcept>

using namespace ui;

namespace {

struct Items : CollectionViewDataSource, CollectionViewDelegate {
    // One entry per section, so {4, 2} means two sections, with four items and two.
    std::vector<int> counts{10};
    std::vector<IndexPath> selections;
    int cellsAsked = 0;
    int collectionViewNumberOfItemsInSection(CollectionView&, int s) override { return counts[size_t(s)]; }
    int numberOfSectionsInCollectionView(CollectionView&) override { return int(counts.size()); }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& c, IndexPath ip) override
    {
        ++cellsAsked;
        return c.dequeueReusableCell("Item", ip);
    }
    std::shared_ptr<View> collectionViewViewForSupplementaryElementOfKind(CollectionView&, const std::string& kind,
                                                                         IndexPath ip) override
    {
        auto header = View::make();
        // The tag tells headers apart by section: 500 for section 0, 501 for section 1. Other
        // kinds get -1, so a lookup by header tag does not find them.
        header->setTag(kind == CollectionView::kElementKindSectionHeader ? 500 + ip.section : -1);
        return header;
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, IndexPath ip) override { selections.push_back(ip); }
};

class CollectionViewTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<CollectionView> collection;

    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Must come before cells are loaded, since it tells the loader where the test's interface
        // files are.
        NibLoader::setExtraDirectories({build_paths::uiTestInterfaces()});
        // Three items fill a row exactly: 320 less the insets of 5 on both sides leaves 310, which
        // is 3 * 100 + 2 * 5. Columns start at x = 5, 110 and 215, and rows are 110 apart. One
        // point less of width would leave room for only two columns.
        CollectionViewFlowLayout layout;
        layout.itemSize = {100, 100};
        layout.minimumInteritemSpacing = 5;
        layout.minimumLineSpacing = 10;
        layout.sectionInset = {0, 5, 0, 5};
        layout.headerReferenceSize = {0, 20};
        collection = CollectionView::make({0, 0, 320, 300}, layout);
        window->makeKeyAndVisible();
        window->addSubview(collection);
        // Registered before the data source is set, because dequeuing an identifier that is not
        // registered throws.
        collection->registerNib("TestCollectionCell", "Item");
        collection->setDataSource(items);
        collection->setDelegate(items);
    }
    void TearDown() override
    {
        // The directories are set on NibLoader itself, not on an object of this fixture, so they
        // would otherwise carry over into later tests.
        NibLoader::setExtraDirectories({});
        MainLoopTest::TearDown();
    }
};

TEST_F(CollectionViewTest, AnInterfaceFileSetsTheFlowLayout)
{
    auto fromFile = CollectionView::make({0, 0, 320, 300});
    struct Case {
        const char* property;
        Json value;
    };
    // Sizes and insets arrive as arrays. The four inset numbers are read as top, left, bottom,
    // right, and distinct values show up a swapped pair.
    for (const Case& c : {Case{"itemSize", {70, 60}}, Case{"minimumInteritemSpacing", 4}, Case{"minimumLineSpacing", 8},
                          Case{"sectionInset", {1, 2, 3, 4}}, Case{"bounces", false}})
        EXPECT_TRUE(fromFile->setNibProperty(c.property, c.value)) << c.property;
    const auto& layout = fromFile->layout();
    EXPECT_EQ(layout.itemSize, (gfx::Size{70, 60}));
    EXPECT_EQ(layout.minimumInteritemSpacing, 4);
    EXPECT_EQ(layout.minimumLineSpacing, 8);
    EXPECT_EQ(layout.sectionInset.top, 1);
    EXPECT_EQ(layout.sectionInset.left, 2);
    EXPECT_EQ(layout.sectionInset.bottom, 3);
    EXPECT_EQ(layout.sectionInset.right, 4);
    EXPECT_FALSE(fromFile->bounces());
    // A value of the wrong type throws; it is not reported through the return value.
    EXPECT_THROW(fromFile->setNibProperty("itemSize", "wide"), std::logic_error);
}

TEST_F(CollectionViewTest, FlowLayoutWrapsItemsInRowsBelowTheHeader)
{
    items->counts = {4, 2};
    collection->reloadData();
    EXPECT_EQ(collection->frameForItemAtIndexPath(IndexPath::forItem(0, 0)), (gfx::Rect{5, 20, 100, 100}));
    EXPECT_EQ(collection->frameForItemAtIndexPath(IndexPath::forItem(2, 0)), (gfx::Rect{215, 20, 100, 100}));
    // The fourth item wraps to x = 5, and its y is header 20 + item 100 + line spacing 10 = 130.
    EXPECT_EQ(collection->frameForItemAtIndexPath(IndexPath::forItem(3, 0)), (gfx::Rect{5, 130, 100, 100}));
    // Section 0 ends at 130 + 100 = 230. The header of section 1 takes the next 20, so its items
    // start at 250 and the content ends at 350.
    EXPECT_EQ(collection->frameForItemAtIndexPath(IndexPath::forItem(0, 1)), (gfx::Rect{5, 250, 100, 100}));
    EXPECT_EQ(collection->contentSize().height, 350);
    auto header = collection->viewWithTag(501);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().y(), 230);
}

TEST_F(CollectionViewTest, CellsComeFromTheInterfaceFileAndOnlyVisibleOnesExist)
{
    items->counts = {300};
    collection->reloadData();
    const auto shown = collection->visibleCells().size();
    EXPECT_EQ(shown, 9u); // three rows of three reach into 300 pt
    auto cell = collection->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "Item");
    EXPECT_TRUE(cell->viewWithTag(9) != nullptr);
    // Steps of 55 are half a row pitch, so offsets fall both on row boundaries and between them. A
    // 300 pt view can touch four rows, or 12 cells, which leaves room for one spare row under the
    // limit of 15, however far it scrolls.
    for (double y = 0; y < 10000; y += 55)
        collection->setContentOffset({0, y});
    EXPECT_LE(collection->visibleCells().size() + collection->reusableCellCount(), 15u);
    EXPECT_THROW(collection->dequeueReusableCell("Nobody", {}), std::logic_error);
}

TEST_F(CollectionViewTest, TapSelectsAnItem)
{
    items->counts = {5};
    collection->reloadData();
    // The point lies in the second column (110 to 210) of the second row (130 to 230), which is
    // item 3 + 1 = 4.
    window->sendTouch(TouchPhase::Began, {160, 150});
    window->sendTouch(TouchPhase::Ended, {160, 150});
    EXPECT_EQ(items->selections, (std::vector<IndexPath>{IndexPath::forItem(4, 0)}));
    EXPECT_TRUE(collection->cellForItemAtIndexPath(IndexPath::forItem(4, 0))->isSelected());
    // The last column ends at 315, so 318 falls in the right inset.
    window->sendTouch(TouchPhase::Began, {318, 150}); // between items: nothing
    window->sendTouch(TouchPhase::Ended, {318, 150});
    EXPECT_EQ(items->selections.size(), 1u);
    // Reloading drops the selection.
    collection->reloadData();
    EXPECT_FALSE(collection->indexPathForSelectedItem().has_value());
}

// The data answer that reloads the items may land while a finger rests on
// one: the tap still selects the item it went down on.
TEST_F(CollectionViewTest, AReloadUnderTheFingerKeepsTheTapOnItsItem)
{
    // The first reload comes 0.05 s after the touch lands, the second once the scroll view's
    // content touch delay has passed, so both sides of that delay are covered.
    for (const double reloadAfter : {0.05, ScrollView::kContentTouchDelay + 0.05}) {
        SCOPED_TRACE(reloadAfter);
        items->counts = {12}; // three rows of three show, more below
        items->selections.clear();
        collection->reloadData();
        window->sendTouch(TouchPhase::Began, {55, 70}); // the first item
        advance(reloadAfter);
        // Item 0 exists before and after the reload and keeps its frame, so the finger lifts over
        // the same item even though the list got shorter.
        items->counts = {5};
        collection->reloadData();
        window->sendTouch(TouchPhase::Ended, {55, 70});
        EXPECT_EQ(items->selections, (std::vector<IndexPath>{IndexPath::forItem(0, 0)}));
    }
}

} // namespace
