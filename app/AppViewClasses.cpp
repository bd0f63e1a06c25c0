#include "app/AppViewClasses.h"

#include "app/HelpView.h"
#include "app/LoadingFakeView.h"
#include "app/LocalPushPlayerOverlay.h"
#include "app/NewGameView.h"
#include "app/VSMAccountView.h"
#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"

namespace AppViewClasses {

void registerAll()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        ui::ClassRegistry::registerClass<LoadingFakeView>("LoadingFakeView");
        ui::ClassRegistry::registerClass<NewGameView>("NewGameView");
        ui::ClassRegistry::registerClass<HelpView>("HelpView");
        ui::ClassRegistry::registerClass<LocalPushPlayerOverlay>("LocalPushPlayerOverlay");
        ui::ClassRegistry::registerClass<VSMAccountView>("VSMAccountView");
        return true;
    }();
    (void)registered;
}

} // namespace AppViewClasses
