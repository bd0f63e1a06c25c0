#pragma once

#include "platform/base/Json.h"

#include <string>

// One news item, the newspaper's banner, or an action made up by a caller,
// and the deep-link dispatcher: the action number ("tipo") names the screen
// or overlay of any section that a news item, a message, a push, a mission,
// a local notification or an opened link leads to. Main thread only.
class NewsPaperNew {
public:
    // The action numbers.
    enum Action : int {
        kOpenLink = 0,
        kShopEquipments = 2,
        kShop = 3,
        kAuctions = 4,
        kChallenges = 5,
        kBuyShields = 6,
        kBuyCash = 7,
        kBank = 8,
        kTraining = 9,
        kPointsTable = 10,
        kLeague = 11,
        kEmployees = 12,
        kTournaments = 14,
        kImprovePlayer = 16,
        kPartners = 17,
        kLineUp = 18,
        kPromotionCode = 19,
        kMyAccount = 20,
        kLicenses = 21,
        kReputation = 22,
        kSprints = 23,
    };
    // The league state in which action 11 shows the league-closed panel.
    static constexpr int kLeagueClosedStatus = 4;

    NewsPaperNew() = default;
    // "titulo", "desc", "imagen", "enlace", "fecha" as texts (a number
    // becomes its decimal text; missing, null or another type gives "") and
    // "tipo" as a number (missing gives 0: the link).
    static NewsPaperNew initWithDictionary(const Json& record);

    // Runs the action of `type`. Numbers without an action do nothing (a
    // log line says so).
    void doNewPaperNewAction() const;
    // An empty record of that action number, run.
    static void doNewPaperNewActionWithType(int type);
    // The same with the link action 0 opens (doNewPaperNewActionWithType:
    // andURLLink:).
    static void doNewPaperNewActionWithType(int type, const std::string& url);

    // Whether action 0 may hand `url` to the platform: an absolute web link
    // with a host, or a mail link, without spaces or control characters.
    static bool isOpenableLink(const std::string& url);

    const std::string& title() const { return title_; }
    const std::string& description() const { return description_; }
    const std::string& imageName() const { return imageName_; }
    const std::string& urlToRedirect() const { return urlToRedirect_; }
    const std::string& date() const { return date_; }
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    void setUrlToRedirect(std::string url) { urlToRedirect_ = std::move(url); }

private:
    void openLink() const;

    std::string title_, description_, imageName_, urlToRedirect_, date_;
    int type_ = kOpenLink;
};
