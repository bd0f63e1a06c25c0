#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class KLMessage;
class MatchResults;
class Rival;

// The challenges' engine: asks the server ("retos") for the rivals on offer
// (optionally only managers of one club), launches a challenge or a rematch
// and hands the played match on, and keeps the challenge history with its
// deletions. The edition draws it. On the home tab. Main thread only.
class ChallengeViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kScript = "retos";
    // The club filter that stands for the user's own club.
    static constexpr int kOwnClub = -1;
    // The tips section of the challenges.
    static constexpr int kTipsSection = 3;

    explicit ChallengeViewControllerCore(const std::string& nibName = {});

    // Stores the club as the preset of the next new screen and opens the
    // screen; a screen already on the stack is returned to unchanged.
    template <class T>
    static std::shared_ptr<T> createControllerAutomaticallyWithNibName(const std::string& nibName,
                                                                      int enemyTeamSelected)
    {
        presetEnemyTeam_ = enemyTeamSelected;
        return KLViewController::createControllerAutomaticallyWithNibName<T>(nibName);
    }
    // The same with the user's club as the preset.
    template <class T>
    static std::shared_ptr<T> createControllerAutomaticallyWithUsersClub(const std::string& nibName)
    {
        return createControllerAutomaticallyWithNibName<T>(nibName, userClub());
    }
    static int presetEnemyTeam() { return presetEnemyTeam_; }

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // ---- the rivals
    void refresh();
    void fillControllerWithDictionary(const Json& answer);
    // Sends "lanzar_reto" against the rival; the answer goes to versusResponse.
    virtual void launchVersusWithRival(const std::shared_ptr<Rival>& rival);
    // Sends "lanzar_revancha"; further rematches wait until it is answered.
    void launchRematchToIdUser(const std::string& idUser, const std::string& idTeam, const std::string& idMessage);
    void versusResponse(const Json& answer);

    // ---- the history
    void requestMessagesChallenge();
    int getNumberOfHistericSended() const;
    int getNumberOfHistericReceived() const;
    std::shared_ptr<KLMessage> getSendedChallengeAtPosition(int position) const;
    std::shared_ptr<KLMessage> getReceivedChallengeAtPosition(int position) const;
    void eraseOneMessage();
    void eraseAllChallengeMessages();
    void messagesCleanResponse(const Json& answer);

    // ---- hooks the edition fills
    virtual void versusDoneWithResults(const std::shared_ptr<MatchResults>& /*result*/) {}
    virtual void messagesHasBeenReceived() {}
    virtual void messagesHasBeenCleaned() {}
    virtual void eraseOneMessageDone(const Json& /*answer*/) {}

    void viewDidLoad() override;

    const std::vector<std::shared_ptr<Rival>>& arrayRivals() const { return arrayRivals_; }
    const std::vector<std::shared_ptr<KLMessage>>& arrayMessages() const { return arrayMessages_; }
    int enemyTeamSelected() const { return enemyTeamSelected_; }
    void setEnemyTeamSelected(int idTeam) { enemyTeamSelected_ = idTeam; }
    int challengeCost() const { return challengeCost_; }
    const std::shared_ptr<KLMessage>& myMessage() const { return myMessage_; }
    void setMyMessage(std::shared_ptr<KLMessage> message) { myMessage_ = std::move(message); }
    bool isChallenging() const { return isChallenging_; }
    void setIsChallenging(bool challenging) { isChallenging_ = challenging; }
    bool isRematching() const { return isRematching_; }
    int numUnreadChallenge() const { return numUnreadChallenge_; }

protected:
    static int userClub();
    // The club a request names: the filter, or the user's club for -1.
    int requestedEnemyTeam() const;
    std::vector<std::shared_ptr<Rival>>& mutableRivals() { return arrayRivals_; }
    std::vector<std::shared_ptr<KLMessage>>& mutableMessages() { return arrayMessages_; }
    void replaceMessagesWithList(const Json& list);

private:
    // A launch or rematch that got no readable answer.
    void versusFailed();

    static inline int presetEnemyTeam_ = 0;

    std::vector<std::shared_ptr<Rival>> arrayRivals_;
    std::vector<std::shared_ptr<KLMessage>> arrayMessages_;
    int enemyTeamSelected_ = 0;
    int challengeCost_ = 0;
    std::shared_ptr<KLMessage> myMessage_;
    bool isChallenging_ = false;
    bool isRematching_ = false;
    int numUnreadChallenge_ = 0;
    base::Subscription foregroundObservation_;
};
