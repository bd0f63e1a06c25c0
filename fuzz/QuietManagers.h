#pragma once

#include "fuzz/FuzzSetup.h"

#include "Managers/InternetReachability.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/RecordMakers.h"
#include "Managers/UserAnswerApplier.h"

#include <memory>
#include <string>

// What the managers reach above them, for targets that run the managers
// without the application: nothing is put on screen, no spinner, no
// reminder, the server always reachable, and no footballer list or match
// result is made (a target that links the records installs real makers after
// this). The application's implementations are not part of these programs.
namespace fuzz {

struct QuietManagers {
    QuietManagers()
    {
        base::Installed<ManagerScreens>::installMaker([]() -> std::shared_ptr<ManagerScreens> {
            return std::make_shared<Screens>();
        });
        base::Installed<ManagerStatusPolicy>::installMaker([]() -> std::shared_ptr<ManagerStatusPolicy> {
            return std::make_shared<StatusPolicy>();
        });
        base::Installed<InternetReachability>::installMaker([]() -> std::shared_ptr<InternetReachability> {
            return std::make_shared<Reachable>();
        });
        base::Installed<LocalNotificationScheduler>::installMaker([]() -> std::shared_ptr<LocalNotificationScheduler> {
            return std::make_shared<NoReminders>();
        });
        base::Installed<RecordMakers>::installMaker([]() -> std::shared_ptr<RecordMakers> {
            return std::make_shared<NoRecords>();
        });
        // Answers reach the user record through the user manager's gate, as
        // in the program.
        UserAnswerApplier::install();
    }

    class Screens final : public ManagerScreens {
    public:
        void showMissionOverlay(const std::shared_ptr<Mission>&) override {}
        void showMissionListOverlay() override {}
        void doNewsPaperAction(int) override {}
        void showShopEquipments() override {}
        void showBuyShields(int) override {}
        // Nothing could be shown: the record is kept for later, as on a
        // screen that has no room for it.
        bool showLevelUpOverlay(const Json&) override { return false; }
        bool showCongratulationsOverlay(int, const Json&) override { return false; }
        void showMessage(int, const std::string&) override {}
        void offerLink() override {}
    };

    class StatusPolicy final : public ManagerStatusPolicy {
    public:
        void showAnswer(const Json&) override {}
        void drawLoadingOverlay() override {}
        void hideLoadingOverlay() override {}
        void dontShowSpinnerOnNextRequest(const std::string&) override {}
        void dropCachedSpinner() override {}
    };

    class Reachable final : public InternetReachability {
    public:
        InternetConnection internetConnection() override { return InternetConnection::WiFi; }
    };

    class NoReminders final : public LocalNotificationScheduler {
    public:
        void scheduleNotificationOn(const LocalNotificationRequest&) override {}
        void cancelLocalNotificationWithType(const std::string&) override {}
        void cancelLocalNotificationsWithPrefix(const std::string&) override {}
        void cancelAllLocalNotification() override {}
    };

    class NoRecords final : public RecordMakers {
    public:
        std::shared_ptr<FootballersList> makeFootballersList(const Json&, int, int) override { return nullptr; }
        std::shared_ptr<MatchResults> makeMatchResults(const Json&) override { return nullptr; }
    };
};

} // namespace fuzz

namespace fuzz {

struct ManagersLoopWithData : ManualLoopWithData, QuietManagers {};

} // namespace fuzz
