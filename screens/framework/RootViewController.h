#pragma once

#include "screens/framework/RootViewControllerCore.h"

#include <string>

// The edition's home screen (interface file "RootViewController"): the
// club's home picture over the menu background until the home screen's
// widgets are built.
class RootViewController : public RootViewControllerCore {
public:
    explicit RootViewController(std::string nibName = {}) : RootViewControllerCore(std::move(nibName)) {}

    void viewWillAppear(bool animated) override;
};
