#include "screens/progress/ProgressScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/progress/ReputationOverlay.h"

namespace ProgressScreens {

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        ui::ClassRegistry::registerClass<ReputationOverlay>("ReputationOverlay");
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
}

} // namespace ProgressScreens
