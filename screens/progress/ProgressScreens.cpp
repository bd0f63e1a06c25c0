/*
 * Ties the progress screens' overlays, cells and pentagon view to string names in the interface
 * class registry, in one call that has to run before any of these names is looked up there.
 */
#include "screens/progress/ProgressScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/progress/AllRepViewCell.h"
#include "screens/progress/AllReputationsOverlay.h"
#include "screens/progress/LevelUpOverlay.h"
#include "screens/progress/MissionListCell.h"
#include "screens/progress/MissionListOverlay.h"
#include "screens/progress/MissionOverlay.h"
#include "screens/progress/PointsStarsViewCell.h"
#include "screens/progress/PolygonView.h"
#include "screens/progress/RepMedalInfoOverlay.h"
#include "screens/progress/ReputationManagerOverlay.h"
#include "screens/progress/ReputationOverlay.h"
#include "screens/progress/ReputationStep3Overlay.h"

namespace ProgressScreens {

void registerClasses()
{
    // These names are written out, so they do not follow a renamed class. For PointsStarsViewCell
    // and RepMedalInfoOverlay the text equals the class's own kNibName, and the two spellings have
    // to be changed together.
    ui::ClassRegistry::registerClass<ReputationOverlay>("ReputationOverlay");
    ui::ClassRegistry::registerClass<PolygonView>("PolygonView");
    ui::ClassRegistry::registerClass<ReputationManagerOverlay>("ReputationManagerOverlay");
    ui::ClassRegistry::registerClass<PointsStarsViewCell>("PointsStarsViewCell");
    ui::ClassRegistry::registerClass<AllReputationsOverlay>("AllReputationsOverlay");
    ui::ClassRegistry::registerClass<AllRepViewCell>("AllRepViewCell");
    ui::ClassRegistry::registerClass<RepMedalInfoOverlay>("RepMedalInfoOverlay");
    ui::ClassRegistry::registerClass<ReputationStep3Overlay>("ReputationStep3Overlay");
    ui::ClassRegistry::registerClass<LevelUpOverlay>("LevelUpOverlay");
    // The mission classes register under their kNibName constant, so a changed nib name carries
    // over here.
    ui::ClassRegistry::registerClass<MissionOverlay>(MissionOverlay::kNibName);
    ui::ClassRegistry::registerClass<MissionListOverlay>(MissionListOverlay::kNibName);
    ui::ClassRegistry::registerClass<MissionListCell>(MissionListCell::kNibName);
}

} // namespace ProgressScreens
