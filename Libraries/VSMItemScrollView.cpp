#include "Libraries/VSMItemScrollView.h"

#include "platform/ui/NibValues.h"

bool VSMItemScrollView::setNibProperty(const std::string& name, const Json& value)
{
    if (name == "reuseIdentifier") {
        setReuseIdentifier(ui::nib::string(value, name));
        return true;
    }
    return ui::View::setNibProperty(name, value);
}
