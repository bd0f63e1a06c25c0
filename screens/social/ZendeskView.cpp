#include "screens/social/ZendeskView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/social/SocialScreens.h"

std::shared_ptr<ZendeskView> ZendeskView::make()
{
    SocialScreens::registerClasses();
    return Kolvane::makeViewWithNibName<ZendeskView>(kNibName);
}
