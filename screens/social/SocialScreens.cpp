/*
 * Ties the class names written in interface files to the C++ types that stand behind them.
 * Registration has to come before the first of these views is loaded from its interface file.
 */
#include "screens/social/SocialScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/social/MessagesOverlay.h"
#include "screens/social/MyAccountView.h"
#include "screens/social/NotebookCell.h"
#include "screens/social/PartnerCell.h"
#include "screens/social/PartnerPrizeCell.h"
#include "screens/social/PartnersViewController.h"
#include "screens/social/SharePartnerCodeOverlay.h"
#include "screens/social/SaveGameSafelyOverlay.h"
#include "screens/social/ZendeskIncidenceCell.h"
#include "screens/social/ZendeskView.h"

namespace SocialScreens {

void registerClasses()
{
    // The string is the lookup key and is independent of the C++ name: renaming a class here
    // without changing its interface file, or the reverse, breaks the match. A new view of this
    // kind needs its own line.
    ui::ClassRegistry::registerClass<PartnerCell>("PartnerCell");
    ui::ClassRegistry::registerClass<PartnerPrizeCell>("PartnerPrizeCell");
    ui::ClassRegistry::registerClass<SharePartnerCodeOverlay>("SharePartnerCodeOverlay");
    ui::ClassRegistry::registerClass<MyAccountView>("MyAccountView");
    ui::ClassRegistry::registerClass<MessagesOverlay>("MessagesOverlay");
    ui::ClassRegistry::registerClass<NotebookCell>("NotebookCell");
    ui::ClassRegistry::registerClass<SaveGameSafelyOverlay>("SaveGameSafelyOverlay");
    ui::ClassRegistry::registerClass<ZendeskView>("ZendeskView");
    ui::ClassRegistry::registerClass<ZendeskIncidenceCell>("ZendeskIncidenceCell");
}

} // namespace SocialScreens
