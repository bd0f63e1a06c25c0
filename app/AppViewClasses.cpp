/*
 * Fills the interface-file loader's registry with the application's own view classes, so it has to
 * run before an interface file that names one of them is loaded.
 */
#include "app/AppViewClasses.h"

#include "app/AnimationFakeView.h"
#include "app/HelpView.h"
#include "app/LoadingFakeLicensesOverlay.h"
#include "app/LoadingFakeMovieView.h"
#include "app/LoadingFakeView.h"
#include "app/LocalPushPlayerOverlay.h"
#include "app/NewGameView.h"
#include "app/VSMAccountView.h"
#include "app/VSMMovieView.h"
#include "platform/ui/ClassRegistry.h"

namespace AppViewClasses {

void registerClasses()
{
    // The string and the template argument are independent and the compiler does not compare them:
    // renaming a class means editing both here, and any interface file that uses the name.
    ui::ClassRegistry::registerClass<LoadingFakeView>("LoadingFakeView");
    ui::ClassRegistry::registerClass<NewGameView>("NewGameView");
    ui::ClassRegistry::registerClass<HelpView>("HelpView");
    ui::ClassRegistry::registerClass<LocalPushPlayerOverlay>("LocalPushPlayerOverlay");
    ui::ClassRegistry::registerClass<VSMAccountView>("VSMAccountView");
    // The multi-club intro.
    ui::ClassRegistry::registerClass<AnimationFakeView>("AnimationFakeView");
    ui::ClassRegistry::registerClass<LoadingFakeMovieView>("LoadingFakeMovieView");
    ui::ClassRegistry::registerClass<LoadingFakeLicensesOverlay>("LoadingFakeLicensesOverlay");
    ui::ClassRegistry::registerClass<VSMMovieView>("VSMMovieView");
}

} // namespace AppViewClasses
