#include "screens/framework/FrameworkViewClasses.h"

#include "Libraries/VSMViewClasses.h"
#include "platform/ui/ClassRegistry.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GenericPickerView.h"
#include "screens/framework/KLActivityIndicator.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/ScreenOverlay.h"

namespace FrameworkViewClasses {

void registerAll()
{
    static const bool registered = [] {
        VSMViewClasses::registerAll();
        ui::ClassRegistry::registerClass<ScreenOverlay>("ScreenOverlay");
        ui::ClassRegistry::registerClass<LoadingOverlay>("LoadingOverlay");
        ui::ClassRegistry::registerClass<KLActivityIndicator>("KLActivityIndicator");
        ui::ClassRegistry::registerClass<ErrorMessageOverlay>("ErrorMessageOverlay");
        ui::ClassRegistry::registerClass<ErrorCustomMessageOverlay>("ErrorCustomMessageOverlay");
        ui::ClassRegistry::registerClass<GenericPickerView>("GenericPickerView");
        return true;
    }();
    (void)registered;
}

} // namespace FrameworkViewClasses
