#pragma once

#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Application.h"

// Drops the shared application and the device's notification centres it
// hooks itself to when it launches, so the next test starts from fresh ones.
// Header-only: only programs that link the UI layer include it.
inline void resetApplicationForTesting()
{
    ui::Application::resetShared();
    device::LocalNotificationCenter::resetShared();
    device::RemoteNotifications::resetShared();
}
