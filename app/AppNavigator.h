/*
 * Declares the program's routes as overrides of Navigator, grouped by the part of the game they
 * lead to. Calls arrive through the base class once install() has registered the maker. Two routes
 * return an overlay and the rest return nothing, so a caller of those is not told when a screen
 * could not be opened.
 */
#pragma once

#include "screens/framework/Navigator.h"

// The one implementation of every route the screens open. Tests that record
// a route derive from it and override that route alone.
class AppNavigator : public Navigator {
public:
    // Installs its maker as the program's navigator.
    static void install();

    // Returns the overlay already shown.
    std::shared_ptr<ScreenOverlay> showMissionOverlay(const Json& panel, int countdown, int desktopButtonType) override;
    void showPointsAnimation(const Json& points) override;
    void showWelcomeSquad(std::shared_ptr<FootballersList> squad, std::function<void()> closed) override;
    // Does nothing while another daily view is showing.
    void showDailyGift(const Json& daily) override;
    void showHelpViewToAcceptTerms() override;
    void checkAndShowTips(int section) override;
    // Returns the overlay without showing it; showing it is up to the caller.
    std::shared_ptr<ScreenOverlay> makeSaveGameSafelyOverlay() override;
    void showMegaPremio() override;

    // `challenged` is taken by value and moved into the overlay's call.
    void showTechnicalToken(int idRival, int idTeam, bool fromTournament, Challenged challenged) override;
    void showOwnTechnicalToken() override;
    void showOwnPlayers() override;
    void showFootballerBigCard(const std::shared_ptr<Footballer>& footballer) override;
    void openChallengesWithEnemyTeamSelected(int idTeam) override;
    // `appearNow` runs the screen's viewWillAppear() at once, after the results are set.
    void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow) override;
    void openLeague() override;
    void openLeagueRanking(const Json& ranking, int leagueType) override;
    void openLeagueRounds(const Json& rounds, int currentRound, int leagueType) override;
    void openLeaguePrizes(int leagueType) override;
    void openPrizeLeague(const Json& ranking) override;
    void showPrizes() override;
    void showPoints() override;
    void showLeagueClosed() override;
    void openAuctions() override;
    void openTournamentPacks() override;
    void openSprints() override;
    // Shows the notice whether `classified` is true or false.
    void showClassifiedNotice(bool classified) override;

    void openAlignment() override;
    void openTraining() override;
    void openImprovement() override;
    void openEmployeeImprove() override;
    void openLicenses() override;
    void openBank() override;
    void openPartners() override;
    void showBuyShieldsOverlay(int buyType) override;
    // As showBuyShieldsOverlay(), with the overlay's offer flag set first.
    void showBuyShieldsOffer(int buyType) override;
    void showShopView() override;
    void showShopViewSearchingItem(int idItem) override;
    void showShopViewEquipmentsSection() override;
    void showPromotionOverlay(const PromotionPanel& panel) override;
    void showPromotionCode() override;
    void showAuctionMessage(int type, const std::string& playerName, const std::string& managerName, int money,
                            const std::string& idPlayer) override;

    void showReputation() override;
    void showReputationManager() override;

    void showMyAccountView(int section) override;
    void showZendeskView(int section) override;
    void showHelpView(int section) override;
    void showVSMAccount() override;
    // `fullScreen` selects the wide variant of the overlay.
    void showMessages(bool fullScreen) override;
    // Opens the partners screen and fills in `partnerCode`.
    void showPartnersWithCode(const std::string& partnerCode) override;
};
