/*
 * Sets a controller's title and checks which navigation item receives it. Three situations are
 * covered: a controller inside a navigation controller, one with a bar among its view's subviews,
 * and one with neither. The bar's top item takes the title in the second; the controller's own
 * item does in the others. All share one check of the label's text and style.
 */
#include "Libraries/VSMCategories/UIViewController/VSMCustomTitle.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "tests/support/MainLoopFixture.h"

namespace {

class VSMCustomTitleTest : public MainLoopTest {};

// The text is expected on the item and on its label alike, with the space the setter appends:
// "Ligas" arrives as "Ligas ".
void expectTitleLabel(const ui::NavigationItem& item, const std::string& text)
{
    EXPECT_EQ(item.title(), text);
    auto label = std::dynamic_pointer_cast<ui::Label>(item.titleView());
    // A failed assertion leaves only this helper, not the calling test, but it prevents the label
    // from being used when null.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->font(), gfx::Font::named("HelveticaNeue-CondensedBold", 20));
    EXPECT_NEAR(label->textColor().r, 0.9216, 1e-4);
    EXPECT_NEAR(label->textColor().g, 0.9216, 1e-4);
    EXPECT_NEAR(label->textColor().b, 0.9216, 1e-4);
    EXPECT_EQ(label->textColor().a, 1);
    EXPECT_TRUE(label->backgroundColor().isClear());
    EXPECT_GT(label->frame().size.width, 0); // sized to fit
}

TEST_F(VSMCustomTitleTest, InsideANavigationControllerTheOwnItem)
{
    auto controller = std::make_shared<ui::ViewController>();
    // Held in a local so that the navigation controller is alive when the title is set.
    auto navigation = ui::NavigationController::make(controller);
    VSMCustomTitle::vsm_setCustomTitle(*controller, "Plantilla");
    expectTitleLabel(*controller->navigationItem(), "Plantilla ");
}

TEST_F(VSMCustomTitleTest, ABarAmongTheViewsSubviewsTakesTheTitle)
{
    auto controller = std::make_shared<ui::ViewController>();
    auto bar = ui::NavigationBar::make({0, 0, 320, 44});
    auto barItem = std::make_shared<ui::NavigationItem>();
    bar->setTopItem(barItem, "", false);
    // A plain view comes before the bar, so the search has to look past the first subview.
    controller->view()->addSubview(ui::View::make());
    controller->view()->addSubview(bar);
    VSMCustomTitle::vsm_setCustomTitle(*controller, "Fichajes");
    expectTitleLabel(*barItem, "Fichajes ");
    EXPECT_EQ(controller->navigationItem()->titleView(), nullptr);

    // A label already there is reused.
    auto label = barItem->titleView();
    VSMCustomTitle::vsm_setCustomTitle(*controller, "Mercado");
    // The same object is expected, not an equal one: the second call changes the text of the
    // existing label.
    EXPECT_EQ(barItem->titleView(), label);
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(label)->text(), "Mercado ");
}

TEST_F(VSMCustomTitleTest, WithoutABarTheOwnItem)
{
    auto controller = std::make_shared<ui::ViewController>();
    VSMCustomTitle::vsm_setCustomTitle(*controller, "Ligas");
    expectTitleLabel(*controller->navigationItem(), "Ligas ");
}

} // namespace
