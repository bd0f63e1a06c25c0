#pragma once

#include "platform/base/Json.h"
#include "platform/base/Installed.h"

#include <functional>
#include <memory>
#include <string>

class Footballer;
class FootballersList;
class MatchResults;
class PromotionDelegate;
class ScreenOverlay;

// Every screen and overlay of another subsystem (or of the application) that
// the screens open. The subsystems are built on this framework, so the
// framework cannot include them: the application implements each route once
// and installs its maker at start-up. Every route is pure virtual, so an
// implementation that leaves one out does not build; reaching the navigator
// before a maker is installed is a std::logic_error. Main thread.
class Navigator {
public:
    // The store's buy types.
    static constexpr int kBuyShields = 1;
    static constexpr int kBuyCash = 2;
    // The general shop item the header's partners button looks for.
    static constexpr int kPartnersShopItem = 4;

    // The promotion overlay's panel, whose collected promotion goes back to
    // `caller`.
    struct PromotionPanel {
        std::string title;
        std::string description;
        std::string imageName;
        std::weak_ptr<PromotionDelegate> caller;
        int giftType = 0;
    };

    using Challenged = std::function<void(const std::shared_ptr<MatchResults>&)>;
    using Make = base::Installed<Navigator>::Make;
    static constexpr const char* kInstalledName = "Navigator";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Screens, 2};

    virtual ~Navigator() = default;

    // The installed navigator, made by the installed maker on first use.
    static Navigator& shared() { return base::Installed<Navigator>::shared(); }
    // The maker the program uses; returns the one it replaces. Process-wide
    // and kept across test resets, like the view classes' registry.
    static Make installMaker(Make make) { return base::Installed<Navigator>::installMaker(make); }

    // ---- the home screen's answer
    // The special-equipment offer; the overlay shown.
    virtual std::shared_ptr<ScreenOverlay> showMissionOverlay(const Json& panel, int countdown,
                                                              int desktopButtonType) = 0;
    // The match-day points.
    virtual void showPointsAnimation(const Json& points) = 0;
    // The welcome squad; `closed` runs when its animation has closed.
    virtual void showWelcomeSquad(std::shared_ptr<FootballersList> squad, std::function<void()> closed) = 0;
    // The daily gift, unless one shows.
    virtual void showDailyGift(const Json& daily) = 0;
    // The help view in its new-policy acceptance mode.
    virtual void showHelpViewToAcceptTerms() = 0;
    virtual void checkAndShowTips(int section) = 0;
    // The save-game prompt, made but not shown (the home keeps and shows it).
    virtual std::shared_ptr<ScreenOverlay> makeSaveGameSafelyOverlay() = 0;
    virtual void showMegaPremio() = 0;

    // ---- squads and matches
    // Another manager's team sheet; a challenge launched from it reports its
    // result through `challenged`.
    virtual void showTechnicalToken(int idRival, int idTeam, bool fromTournament, Challenged challenged) = 0;
    // The user's own team sheet.
    virtual void showOwnTechnicalToken() = 0;
    // The user's own team sheet opened on its players section.
    virtual void showOwnPlayers() = 0;
    // A footballer's big card.
    virtual void showFootballerBigCard(const std::shared_ptr<Footballer>& footballer) = 0;
    // The challenges with rivals of one club (0: any club).
    virtual void openChallengesWithEnemyTeamSelected(int idTeam) = 0;
    // The match result screen on the selected tab's stack; `appearNow` also
    // tells it viewWillAppear: at once.
    virtual void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow) = 0;
    virtual void openLeague() = 0;
    // The league page's standings, rounds and prizes of the league shown.
    virtual void openLeagueRanking(const Json& ranking, int leagueType) = 0;
    virtual void openLeagueRounds(const Json& rounds, int currentRound, int leagueType) = 0;
    virtual void openLeaguePrizes(int leagueType) = 0;
    // The prize league's ranking (entry 0 the user's).
    virtual void openPrizeLeague(const Json& ranking) = 0;
    virtual void showPrizes() = 0;
    virtual void showPoints() = 0;
    virtual void showLeagueClosed() = 0;
    virtual void openAuctions() = 0;
    virtual void openTournamentPacks() = 0;
    virtual void openSprints() = 0;
    // The notice of having qualified for a tournament's knockout rounds
    // (true) or of being out (false).
    virtual void showClassifiedNotice(bool classified) = 0;

    // ---- the club's menu and the finances' menu
    virtual void openAlignment() = 0;
    virtual void openTraining() = 0;
    virtual void openImprovement() = 0;
    virtual void openEmployeeImprove() = 0;
    virtual void openLicenses() = 0;
    virtual void openBank() = 0;
    virtual void openPartners() = 0;

    // ---- the market
    // The shields (kBuyShields) or cash (kBuyCash) store.
    virtual void showBuyShieldsOverlay(int buyType) = 0;
    // The same store showing its offer.
    virtual void showBuyShieldsOffer(int buyType) = 0;
    virtual void showShopView() = 0;
    // The shop looking for a general item.
    virtual void showShopViewSearchingItem(int idItem) = 0;
    // The shop on its equipment tab.
    virtual void showShopViewEquipmentsSection() = 0;
    virtual void showPromotionOverlay(const PromotionPanel& panel) = 0;
    virtual void showPromotionCode() = 0;
    // The outcome of an auction: type 0 won, 1 outbid, 2 sold.
    virtual void showAuctionMessage(int type, const std::string& playerName, const std::string& managerName,
                                    int money, const std::string& idPlayer) = 0;

    // ---- progress
    virtual void showReputation() = 0;
    virtual void showReputationManager() = 0;

    // ---- the account and the community
    // The account overlay on a tab (0 the first).
    virtual void showMyAccountView(int section) = 0;
    virtual void showZendeskView(int section) = 0;
    // The help view on a section (1 legal notice, 2 privacy, 3 prize rules,
    // 5 help).
    virtual void showHelpView(int section) = 0;
    // The linked-account overlay.
    virtual void showVSMAccount() = 0;
    // The messages; `fullScreen` stretches the overlay over a wide phone's
    // screen.
    virtual void showMessages(bool fullScreen) = 0;
    // The partners screen on its tab with a fan code filled in.
    virtual void showPartnersWithCode(const std::string& partnerCode) = 0;
};
