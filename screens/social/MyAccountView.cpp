#include "screens/social/MyAccountView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/social/SocialScreens.h"

std::shared_ptr<MyAccountView> MyAccountView::make()
{
    SocialScreens::registerClasses();
    return Kolvane::makeViewWithNibName<MyAccountView>(kNibName);
}
