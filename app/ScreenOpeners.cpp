/*
 * Installs the navigator's routes first, then the squad's card makers.
 */
#include "app/ScreenOpeners.h"

#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"

void installScreenOpeners()
{
    AppNavigator::install();
    AppCardMakers::install();
}
