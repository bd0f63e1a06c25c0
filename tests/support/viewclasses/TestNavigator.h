/*
 * Lets a test take over single routes of the application's navigator by assigning the function
 * fields. Each override looks at its own field when it is called: a set function runs in place of
 * the AppNavigator version, with the same arguments, and an empty one passes the call on. Routes
 * can therefore be set, changed or cleared at any moment between calls. The object has effect only
 * once install() has put it where Navigator::shared() finds it, so a test installs it before the
 * code it checks navigates.
 */
#pragma once

#include "app/AppNavigator.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <string>

// The program's navigator with the routes a test sets taken over: a route
// left empty opens what the program opens. install() puts one in place for
// the running test (the shared objects' reset drops it) and hands back the
// one already there.
class TestNavigator final : public AppNavigator {
public:
    // A second call within a test returns the same object with its routes still set; nothing is
    // cleared. The installed slot owns the navigator once this returns, so the reference must not
    // be used after the shared objects are reset.
    static TestNavigator& install()
    {
        // The cast gives null when the navigator in place is of another class, and only then is a
        // new one made.
        if (auto* installed = dynamic_cast<TestNavigator*>(&Navigator::shared()))
            return *installed;
        auto navigator = std::make_shared<TestNavigator>();
        base::Installed<Navigator>::replace(navigator);
        return *navigator;
    }

    // The one route with a result: whatever the test's function returns, a null pointer included,
    // goes straight back to the caller of showMissionOverlay(). As with the other fields, a
    // function that captures a test's locals by reference must not be called once they are gone,
    // and the navigator can outlast the test body until the reset.
    std::function<std::shared_ptr<ScreenOverlay>(const Json& panel, int countdown, int desktopButtonType)>
        missionOverlay;
    std::function<void(const Json& points)> pointsAnimation;
    // The test's function receives `closed` and becomes responsible for it: nothing here runs it,
    // so a test that checks what follows the closing has to call it itself.
    std::function<void(std::shared_ptr<FootballersList> squad, std::function<void()> closed)> welcomeSquad;
    std::function<void(const Json& daily)> dailyGift;
    std::function<void()> helpToAcceptTerms;
    // Stands in for the whole of checkAndShowTips(), so it runs at every call with the section
    // asked for, with no check made before it.
    std::function<void(int section)> tips;
    // Takes over showTechnicalToken(), whose name it does not share; `challenged` arrives by
    // value, so the function may keep it.
    std::function<void(int idRival, int idTeam, bool fromTournament, Challenged challenged)> teamSheet;
    std::function<void()> ownPlayers;
    // The reference lasts only for the call; a test that looks at the footballer later should copy
    // the shared pointer.
    std::function<void(const std::shared_ptr<Footballer>& footballer)> bigCard;
    std::function<void(int idTeam)> challenges;
    std::function<void(const std::shared_ptr<MatchResults>& result, bool appearNow)> matchResults;
    std::function<void(const Json& ranking)> prizeLeague;
    std::function<void(const Json& ranking, int leagueType)> leagueRanking;
    std::function<void(const Json& rounds, int currentRound, int leagueType)> leagueRounds;
    std::function<void(int leagueType)> leaguePrizes;
    // Called for both values of the flag, so a test that expects one notice should check
    // `classified` too.
    std::function<void(bool classified)> classifiedNotice;
    std::function<void()> alignment;
    std::function<void()> training;
    std::function<void()> improvement;
    std::function<void()> employeeImprove;
    std::function<void()> licenses;
    std::function<void()> bank;
    // Takes over openPartners(), without a code; the `partners` field below belongs to
    // showPartnersWithCode(). Setting one leaves the other route with the program.
    std::function<void()> partnersScreen;
    std::function<void(int buyType)> buyShields;
    std::function<void(int buyType)> buyShieldsOffer;
    // The three shop routes are looked up separately: with only `shop` set,
    // showShopViewSearchingItem(5) still goes to AppNavigator.
    std::function<void()> shop;
    std::function<void(int idItem)> shopSearchingItem;
    std::function<void()> shopEquipments;
    // The panel comes by reference, so a test that examines it after the call should store a copy.
    std::function<void(const PromotionPanel& panel)> promotion;
    std::function<void(int type, const std::string& playerName, const std::string& managerName, int money,
                       const std::string& idPlayer)>
        auctionMessage;
    std::function<void(int section)> myAccount;
    std::function<void(int section)> zendesk;
    std::function<void(int section)> help;
    std::function<void(const std::string& partnerCode)> partners;

    std::shared_ptr<ScreenOverlay> showMissionOverlay(const Json& panel, int countdown, int type) override
    {
        // The qualified name calls the base version directly; an unqualified call would come back
        // to this override and recurse without end. The same holds for the fallbacks below.
        return missionOverlay ? missionOverlay(panel, countdown, type)
                              : AppNavigator::showMissionOverlay(panel, countdown, type);
    }
    void showPointsAnimation(const Json& points) override
    {
        // The conditional is used as a statement: both sides are void and only the chosen one is
        // evaluated, so a route never runs both the test's function and the program's.
        pointsAnimation ? pointsAnimation(points) : AppNavigator::showPointsAnimation(points);
    }
    void showWelcomeSquad(std::shared_ptr<FootballersList> squad, std::function<void()> closed) override
    {
        // Both sides move from the same parameters, which is sound because only one of them is
        // evaluated. The choice reads the field alone, before anything is moved.
        welcomeSquad ? welcomeSquad(std::move(squad), std::move(closed))
                     : AppNavigator::showWelcomeSquad(std::move(squad), std::move(closed));
    }
    void showDailyGift(const Json& daily) override
    {
        dailyGift ? dailyGift(daily) : AppNavigator::showDailyGift(daily);
    }
    void showHelpViewToAcceptTerms() override
    {
        helpToAcceptTerms ? helpToAcceptTerms() : AppNavigator::showHelpViewToAcceptTerms();
    }
    void checkAndShowTips(int section) override { tips ? tips(section) : AppNavigator::checkAndShowTips(section); }
    void showTechnicalToken(int idRival, int idTeam, bool fromTournament, Challenged challenged) override
    {
        teamSheet ? teamSheet(idRival, idTeam, fromTournament, std::move(challenged))
                  : AppNavigator::showTechnicalToken(idRival, idTeam, fromTournament, std::move(challenged));
    }
    void showOwnPlayers() override { ownPlayers ? ownPlayers() : AppNavigator::showOwnPlayers(); }
    void showFootballerBigCard(const std::shared_ptr<Footballer>& footballer) override
    {
        bigCard ? bigCard(footballer) : AppNavigator::showFootballerBigCard(footballer);
    }
    void openChallengesWithEnemyTeamSelected(int idTeam) override
    {
        challenges ? challenges(idTeam) : AppNavigator::openChallengesWithEnemyTeamSelected(idTeam);
    }
    void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow) override
    {
        matchResults ? matchResults(result, appearNow) : AppNavigator::openMatchResults(result, appearNow);
    }
    void openPrizeLeague(const Json& ranking) override
    {
        prizeLeague ? prizeLeague(ranking) : AppNavigator::openPrizeLeague(ranking);
    }
    void openLeagueRanking(const Json& ranking, int leagueType) override
    {
        leagueRanking ? leagueRanking(ranking, leagueType) : AppNavigator::openLeagueRanking(ranking, leagueType);
    }
    void openLeagueRounds(const Json& rounds, int currentRound, int leagueType) override
    {
        leagueRounds ? leagueRounds(rounds, currentRound, leagueType)
                     : AppNavigator::openLeagueRounds(rounds, currentRound, leagueType);
    }
    void openLeaguePrizes(int leagueType) override
    {
        leaguePrizes ? leaguePrizes(leagueType) : AppNavigator::openLeaguePrizes(leagueType);
    }
    void showClassifiedNotice(bool classified) override
    {
        classifiedNotice ? classifiedNotice(classified) : AppNavigator::showClassifiedNotice(classified);
    }
    void openAlignment() override { alignment ? alignment() : AppNavigator::openAlignment(); }
    void openTraining() override { training ? training() : AppNavigator::openTraining(); }
    void openImprovement() override { improvement ? improvement() : AppNavigator::openImprovement(); }
    void openEmployeeImprove() override
    {
        employeeImprove ? employeeImprove() : AppNavigator::openEmployeeImprove();
    }
    void openLicenses() override { licenses ? licenses() : AppNavigator::openLicenses(); }
    void openBank() override { bank ? bank() : AppNavigator::openBank(); }
    // The field is `partnersScreen`, not `partners`, which takes a code.
    void openPartners() override { partnersScreen ? partnersScreen() : AppNavigator::openPartners(); }
    void showBuyShieldsOverlay(int buyType) override
    {
        buyShields ? buyShields(buyType) : AppNavigator::showBuyShieldsOverlay(buyType);
    }
    void showBuyShieldsOffer(int buyType) override
    {
        buyShieldsOffer ? buyShieldsOffer(buyType) : AppNavigator::showBuyShieldsOffer(buyType);
    }
    void showShopView() override { shop ? shop() : AppNavigator::showShopView(); }
    void showShopViewSearchingItem(int idItem) override
    {
        shopSearchingItem ? shopSearchingItem(idItem) : AppNavigator::showShopViewSearchingItem(idItem);
    }
    void showShopViewEquipmentsSection() override
    {
        shopEquipments ? shopEquipments() : AppNavigator::showShopViewEquipmentsSection();
    }
    void showPromotionOverlay(const PromotionPanel& panel) override
    {
        promotion ? promotion(panel) : AppNavigator::showPromotionOverlay(panel);
    }
    void showAuctionMessage(int type, const std::string& playerName, const std::string& managerName, int money,
                            const std::string& idPlayer) override
    {
        auctionMessage ? auctionMessage(type, playerName, managerName, money, idPlayer)
                       : AppNavigator::showAuctionMessage(type, playerName, managerName, money, idPlayer);
    }
    void showMyAccountView(int section) override
    {
        myAccount ? myAccount(section) : AppNavigator::showMyAccountView(section);
    }
    void showZendeskView(int section) override { zendesk ? zendesk(section) : AppNavigator::showZendeskView(section); }
    void showHelpView(int section) override { help ? help(section) : AppNavigator::showHelpView(section); }
    void showPartnersWithCode(const std::string& partnerCode) override
    {
        partners ? partners(partnerCode) : AppNavigator::showPartnersWithCode(partnerCode);
    }
};
