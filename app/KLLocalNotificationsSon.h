#pragma once

#include "app/MKLocalNotificationsScheduler.h"
#include "platform/base/Shared.h"

#include <memory>
#include <string>

// The game's local-notification scheduler: the user's switches decide what
// is scheduled (energy full, improvements, trainings, league reminders; the
// come-back reminders always go), a notification that arrives while the game
// runs is handled by its type, and the badge reaches the application's icon.
// Main thread only.
class KLLocalNotificationsSon final : public MKLocalNotificationsScheduler {
public:
    static constexpr const char* kEnergySwitch = "klocalNotificationEnergyFull";
    static constexpr const char* kImprovementSwitch = "klocalNotificationImprovement";
    static constexpr const char* kTrainingSwitch = "klocalNotificationTraining";
    static constexpr const char* kLeagueSwitch = "klocalNotificationLeague";
    static constexpr const char* kPrefsChanged = "USER_PREFS_CHANGED";
    static constexpr const char* kAlertedEnergyFull = "ALERTED_USER_LN_ENERGY_FULL";
    static constexpr const char* kEnergyType = "energy_notification";
    static constexpr const char* kImprovementFamily = "improvement_notification";
    static constexpr const char* kTrainingFamily = "training_notification";
    static constexpr const char* kLeagueFamily = "push_ligas";
    static constexpr int kImprovementAlert = 16;
    static constexpr int kTrainingAlert = 9;

    // The game's scheduler, made on first use; its first use cancels what a
    // previous run left pending.
    static std::shared_ptr<KLLocalNotificationsSon> sharedInstance();

    // Schedules when the notification's switch allows it; otherwise cancels
    // a kept one of its type, so turning a switch off stops what waits.
    void scheduleNotificationOn(double fireDate, const std::string& text, const std::string& action,
                                const std::optional<std::string>& sound, const std::optional<std::string>& launchImage,
                                const Json& info, bool deletion) override;
    void handleReceivedNotification(const device::LocalNotification& notification) override;
    // Also the application's icon badge.
    void setBadgeCount(int count) override;

    // Whether the switch allows a notification of that type now.
    static bool allows(const std::string& type);
    static bool isLocalNotificationActiveWithKey(const std::string& key);
    static bool hasUserChangedPrefs();
    static bool hasAllreadyAlertUser();
    // "time_to_enter1_notification" to "time_to_enter3_notification".
    static bool isComeBackReminder(const std::string& type);

private:
    static base::Shared<KLLocalNotificationsSon> shared_;
};
