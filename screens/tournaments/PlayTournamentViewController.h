#pragma once

#include "platform/base/Json.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>

// Where a tournament is played round by round, on the home tab. A
// tournament page hands it the server's answer first; the answer is kept
// class-wide and replaced by every later answer of this screen.
// Main thread only.
class PlayTournamentViewController : public KLViewController {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "PlayTournamentViewController";

    explicit PlayTournamentViewController(std::string nibName = kNibName);

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The answer the screen reads next.
    static void setMyTournamentDataDictionary(const Json& answer);
    static Json myTournamentDataDictionary();
};
