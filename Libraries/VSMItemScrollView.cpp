/*
 * Lets a nib set an item's reuse identifier and passes names not taken here to the base view.
 */
#include "Libraries/VSMItemScrollView.h"

#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

bool VSMItemScrollView::setNibProperty(const std::string& name, const Json& value)
{
    // Built once, on the first call, and shared by all items.
    static const ui::NibProperties<VSMItemScrollView> properties {
        {"reuseIdentifier", ui::nib::setter(&VSMItemScrollView::setReuseIdentifier, ui::nib::string)},
    };
    return properties.apply(*this, name, value) || ui::View::setNibProperty(name, value);
}
