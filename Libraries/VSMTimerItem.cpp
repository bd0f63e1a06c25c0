/*
 * Runs the stored action, provided its target is still alive.
 */
#include "Libraries/VSMTimerItem.h"

void VSMTimerItem::perform() const
{
    if (respondsToSelector())
        selector_();
}
