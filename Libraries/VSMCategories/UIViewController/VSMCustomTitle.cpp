/*
 * Writes a title into the navigation item chosen for a controller, both as its plain title and as
 * a label. itemFor() picks the item, then the setter refreshes a label already there or builds a
 * styled one. Repeated calls on the same item therefore go on using one label.
 */
#include "Libraries/VSMCategories/UIViewController/VSMCustomTitle.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace VSMCustomTitle {
namespace {

std::shared_ptr<ui::NavigationItem> itemFor(ui::ViewController& controller)
{
    if (controller.navigationController())
        return controller.navigationItem();
    if (auto view = controller.view()) {
        for (const auto& subview : view->subviews()) {
            auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(subview);
            if (!bar)
                continue;
            if (bar->topItem())
                return bar->topItem();
            // Only the first bar counts: if it has no top item, the controller's own item is used.
            break;
        }
    }
    return controller.navigationItem();
}

} // namespace

void vsm_setCustomTitle(ui::ViewController& controller, std::string_view title)
{
    auto item = itemFor(controller);
    const std::string text = std::string(title) + " ";
    item->setTitle(text);
    if (auto label = std::dynamic_pointer_cast<ui::Label>(item->titleView())) {
        // A reused label keeps its font and colours; only its text and size change.
        label->setText(text);
        label->sizeToFit();
        label->setNeedsDisplay();
        return;
    }
    auto label = ui::Label::make();
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(gfx::Font::named("HelveticaNeue-CondensedBold", 20));
    label->setTextColor(gfx::Color::white(235 / 255.0, 1.0));
    label->setText(text);
    label->sizeToFit();
    item->setTitleView(label);
}

} // namespace VSMCustomTitle
