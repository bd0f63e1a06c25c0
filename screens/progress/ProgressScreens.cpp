#include "screens/progress/ProgressScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/progress/PolygonView.h"
#include "screens/progress/ReputationOverlay.h"

namespace ProgressScreens {

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        ui::ClassRegistry::registerClass<ReputationOverlay>("ReputationOverlay");
        ui::ClassRegistry::registerClass<PolygonView>("PolygonView");
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
}

} // namespace ProgressScreens
