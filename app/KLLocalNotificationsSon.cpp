/*
 * Decides which local notifications get scheduled and what happens when one arrives. Scheduling
 * builds the notification, reads its type and asks allows(), which consults the user's stored
 * switches; a refused type is cancelled instead. Arrivals share one stored flag with that
 * decision: an energy notification sets it and a come-back reminder clears it, which opens or
 * closes the energy type while its switch is off.
 */
#include "app/KLLocalNotificationsSon.h"

#include "Managers/UserManager.h"
#include "app/LocalPushPlayerOverlay.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void setAlertedEnergyFull(bool alerted)
{
    // Written out at once, so the flag survives if the process ends soon after.
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(alerted, KLLocalNotificationsSon::kAlertedEnergyFull);
    defaults.synchronize();
}

} // namespace

constinit base::Shared<KLLocalNotificationsSon> KLLocalNotificationsSon::shared_{"KLLocalNotificationsSon",
                                                                               {base::SharedBand::Application, 2}};

std::shared_ptr<KLLocalNotificationsSon> KLLocalNotificationsSon::sharedInstance() { return shared_.get(); }

bool KLLocalNotificationsSon::isLocalNotificationActiveWithKey(const std::string& key)
{
    return base::UserDefaults::standard().boolForKey(key);
}

bool KLLocalNotificationsSon::hasUserChangedPrefs() { return isLocalNotificationActiveWithKey(kPrefsChanged); }

bool KLLocalNotificationsSon::hasAllreadyAlertUser() { return isLocalNotificationActiveWithKey(kAlertedEnergyFull); }

bool KLLocalNotificationsSon::isComeBackReminder(const std::string& type)
{
    return type == "time_to_enter1_notification" || type == "time_to_enter2_notification" ||
           type == "time_to_enter3_notification";
}

bool KLLocalNotificationsSon::allows(const std::string& type)
{
    // With the switch off, energy still passes until one has been received: flag false allows it,
    // flag true refuses it. With the switch on the flag does not matter.
    if (type == kEnergyType)
        return isLocalNotificationActiveWithKey(kEnergySwitch) || !hasAllreadyAlertUser();
    // Families match by substring, so a type with extra text around the family name, such as a
    // numbered one, still obeys its switch.
    if (contains(type, kImprovementFamily))
        return isLocalNotificationActiveWithKey(kImprovementSwitch);
    if (contains(type, kTrainingFamily))
        return isLocalNotificationActiveWithKey(kTrainingSwitch);
    if (contains(type, kLeagueFamily))
        return isLocalNotificationActiveWithKey(kLeagueSwitch);
    // The come-back reminders have no switch: receiving one is what clears
    // the energy-full flag, so they must reach the user.
    return isComeBackReminder(type);
}

void KLLocalNotificationsSon::scheduleNotificationOn(double fireDate, const std::string& text,
                                                     const std::string& action,
                                                     const std::optional<std::string>& sound,
                                                     const std::optional<std::string>& launchImage, const Json& info,
                                                     bool deletion)
{
    // Built before the check because the type is read from the finished notification.
    auto notification = buildNotification(fireDate, text, action, sound, launchImage, info);
    const std::string type = typeOf(notification);
    if (!allows(type)) {
        cancelLocalNotificationWithType(type);
        return;
    }
    storeAndSchedule(std::move(notification), deletion);
}

void KLLocalNotificationsSon::handleReceivedNotification(const device::LocalNotification& notification)
{
    const std::string type = typeOf(notification);
    if (type.empty())
        return;
    if (type == kEnergyType) {
        if (!hasAllreadyAlertUser())
            setAlertedEnergyFull(true);
        return;
    }
    if (isComeBackReminder(type)) {
        setAlertedEnergyFull(false);
        return;
    }
    // Only improvements and trainings open an overlay. Other types, league reminders included, end
    // here with nothing shown or cancelled.
    int alert = 0;
    if (contains(type, kImprovementFamily))
        alert = kImprovementAlert;
    else if (contains(type, kTrainingFamily))
        alert = kTrainingAlert;
    else
        return;
    LocalPushPlayerOverlay::make()->showPushAlertWithType(alert, notification.alertBody);
    cancelLocalNotificationWithType(type);
    UserManager::sharedManager().setForzeReloadDesktop(true);
}

void KLLocalNotificationsSon::setBadgeCount(int count)
{
    // The base class keeps its own count, so both calls are needed for the count and the icon to
    // agree.
    MKLocalNotificationsScheduler::setBadgeCount(count);
    ui::Application::shared().setApplicationIconBadgeNumber(count);
}
