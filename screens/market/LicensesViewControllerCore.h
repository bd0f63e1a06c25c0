#pragma once

#include "platform/base/Json.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class RealTeam;

// The club licences' engine: the licences of the multi-club edition as the
// server lists them ("licencias"), in the server's order, and the equipping
// of an owned one. The equip answer carries the same list, so the grid
// always shows the server's latest states. Main thread only.
class LicensesViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 2;
    static constexpr const char* kScript = "licencias";

    explicit LicensesViewControllerCore(std::string nibName = {});

    int getSelection() const override { return kSelection; }

    // Asks for the list.
    void viewDidLoad() override;
    void getLicensesData();
    // Asks the server to equip club `idTeam`. Once the server took it (0 or
    // 99) the user's club is the one of the answer's user record, else
    // `idTeam`; a refusal changes nothing on the device.
    void equipTeamWithLicense(int idTeam);
    // Rebuilds the list from "datos"."franquicias", then
    // requestFinishedLoading.
    void fillControllerWithDictionary(const Json& answer);

    const std::vector<std::shared_ptr<RealTeam>>& arrayOfficialTeams() const { return arrayOfficialTeams_; }

private:
    void equipAnswered(const Json& answer, int idTeam);

    std::vector<std::shared_ptr<RealTeam>> arrayOfficialTeams_;
};
