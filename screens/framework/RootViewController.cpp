#include "screens/framework/RootViewController.h"

void RootViewController::viewWillAppear(bool animated)
{
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    RootViewControllerCore::viewWillAppear(animated);
}
