/*
 * Builds views from interface files by passing the name on to Kolvane; the full-screen variant
 * then replaces the frame the new view came with.
 */
#include "Libraries/VSMCategories/UIView/VSMLoad.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"

namespace VSMLoad {

std::shared_ptr<ui::View> vsm_makeViewWithNibName(const std::string& name) { return Kolvane::makeViewWithNibName(name); }

std::shared_ptr<ui::View> vsm_makeFullViewWithNibName(const std::string& name)
{
    auto view = vsm_makeViewWithNibName(name);
    view->setFrame(Kolvane::mainScreenBounds());
    return view;
}

} // namespace VSMLoad
