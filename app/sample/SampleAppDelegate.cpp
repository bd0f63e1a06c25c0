/*
 * Builds the sample's window at launch, with two navigation stacks inside a tab bar controller.
 * The delegate keeps the window and the tabs as members, so they outlive the launch call.
 */
#include "app/sample/SampleAppDelegate.h"

#include "app/sample/ClubSettingsController.h"
#include "app/sample/SquadListController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace sample {

bool SampleAppDelegate::didFinishLaunching(const Json& /*options*/)
{
#ifdef KOLVANE_SAMPLE_INTERFACES
    // Set before the controllers are made, so that their interface files can be found in the
    // sample's own directory.
    ui::NibLoader::setExtraDirectories({KOLVANE_SAMPLE_INTERFACES});
#endif
    auto squad = ui::NavigationController::make(std::make_shared<SquadListController>());
    squad->setTitle("Squad");
    auto club = ui::NavigationController::make(std::make_shared<ClubSettingsController>());
    club->setTitle("Club");
    tabs_ = ui::TabBarController::make({squad, club});

    window_ = ui::Window::make();
    window_->setBackgroundColor(gfx::Color::whiteColor());
    // The root is in place before the window is shown, so it does not first appear empty.
    window_->setRootViewController(tabs_);
    window_->makeKeyAndVisible();
    return true;
}

void SampleAppDelegate::didReceiveMemoryWarning() { std::fprintf(stderr, "[Sample] memory warning\n"); }

} // namespace sample
