/*
 * Ties the library's view classes to the names by which the interface-file registry finds them.
 * The names are plain strings that the compiler does not compare with the class beside them, so
 * renaming a class means deciding whether the string, and the interface files that use it, change
 * too. Register before loading files that use these names.
 */
#include "Libraries/VSMViewClasses.h"

#include "Libraries/KLCustomBadge.h"
#include "Libraries/FakeScrollHandler.h"
#include "Libraries/MissionIndicatorImageView.h"
#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMItemScrollView.h"
#include "Libraries/VSMScrollView.h"
#include "Libraries/VSMTimerLabel.h"
#include "platform/ui/ClassRegistry.h"

namespace VSMViewClasses {

void registerClasses()
{
    ui::ClassRegistry::registerClass<MissionIndicatorImageView>("MissionIndicatorImageView");
    ui::ClassRegistry::registerClass<KLCustomBadge>("KLCustomBadge");
    ui::ClassRegistry::registerClass<VSMScrollView>("VSMScrollView");
    ui::ClassRegistry::registerClass<VSMItemScrollView>("VSMItemScrollView");
    ui::ClassRegistry::registerClass<FakeScrollHandler>("FakeScrollHandler");
    ui::ClassRegistry::registerClass<SlowBackMotionView>("SlowBackMotionView");
    ui::ClassRegistry::registerClass<VSMCountdownTimerLabel>("VSMCountdownTimerLabel");
    ui::ClassRegistry::registerClass<VSMTimerLabel>("VSMTimerLabel");
}

} // namespace VSMViewClasses
