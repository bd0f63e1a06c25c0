#pragma once

#include "app/AppManagerScreens.h"

#include <memory>
#include <string>
#include <vector>

// The program's screens of the managers, but their one-button messages are
// written down into `messages` instead of shown (a test reads what the store
// told the player without an overlay over the screen it taps). Installed
// until the shared objects are next dropped.
class MessageRecordingScreens final : public AppManagerScreens {
public:
    static void install(std::vector<std::string>& messages)
    {
        base::Installed<ManagerScreens>::replace(std::make_shared<MessageRecordingScreens>(messages));
    }

    explicit MessageRecordingScreens(std::vector<std::string>& messages) : messages_(messages) {}

    void showMessage(int /*type*/, const std::string& message) override { messages_.push_back(message); }

private:
    std::vector<std::string>& messages_;
};
