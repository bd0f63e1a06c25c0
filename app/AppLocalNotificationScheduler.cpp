/*
 * Hands each scheduling and cancelling call to the shared KLLocalNotificationsSon instance, so
 * this class holds no state of its own. Once install() has registered the maker, code that knows
 * just the LocalNotificationScheduler interface reaches that instance through here.
 */
#include "app/AppLocalNotificationScheduler.h"

#include "app/KLLocalNotificationsSon.h"

namespace {

std::shared_ptr<LocalNotificationScheduler> makeAppLocalNotificationScheduler()
{
    return std::make_shared<AppLocalNotificationScheduler>();
}

KLLocalNotificationsSon& gameScheduler() { return *KLLocalNotificationsSon::sharedInstance(); }

} // namespace

void AppLocalNotificationScheduler::install()
{
    base::Installed<LocalNotificationScheduler>::installMaker(&makeAppLocalNotificationScheduler);
}

void AppLocalNotificationScheduler::scheduleNotificationOn(const LocalNotificationRequest& request)
{
    // The request is unpacked into positional arguments, so a field added to
    // LocalNotificationRequest has no effect until it is also passed here.
    gameScheduler().scheduleNotificationOn(request.fireDate, request.text, request.action, request.sound,
                                           request.launchImage, request.userInfo, request.replace);
}

void AppLocalNotificationScheduler::cancelLocalNotificationWithType(const std::string& type)
{
    gameScheduler().cancelLocalNotificationWithType(type);
}

void AppLocalNotificationScheduler::cancelLocalNotificationsWithPrefix(const std::string& prefix)
{
    gameScheduler().cancelLocalNotificationsWithPrefix(prefix);
}

void AppLocalNotificationScheduler::cancelAllLocalNotification() { gameScheduler().cancelAllLocalNotification(); }
