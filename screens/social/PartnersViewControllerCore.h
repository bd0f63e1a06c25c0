#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class Partner;

// The partners' engine: the user's partners, the invitations sent and
// received and the milestone prizes as the server lists them ("socios"),
// and the four actions (invite by fan code, accept, reject, collect). Every
// answer that reaches it rebuilds the lists in the server's order; an
// action the server refused changes nothing. The edition draws the lists
// and shows the sections. Main thread only.
class PartnersViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 2;
    static constexpr const char* kScript = "socios";
    static constexpr int kTipsSection = 9;

    // The sections, by the index of their button.
    static constexpr int kSectionPartners = 0;
    static constexpr int kSectionInvite = 1;
    static constexpr int kSectionReceived = 2;
    static constexpr int kSectionSent = 3;
    static constexpr int kSectionPrizes = 4;

    // "premio"."tipo" of a prize.
    static constexpr int kShieldsPrize = 1;
    static constexpr int kCashPrize = 2;
    static constexpr int kItemPrize = 3;
    static constexpr int kOtherItemPrize = 4;
    static constexpr int kExperiencePrize = 5;

    explicit PartnersViewControllerCore(std::string nibName = {});

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // Asks for the lists on every appearance, and again after each purchase
    // in the shop while the screen shows.
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void refreshController();

    // Rebuilds the four lists from "datos" (entries that are not records are
    // skipped), then requestFinishedLoading and the tips hook. An answer
    // without a "datos" record keeps the lists.
    void fillControllerWithDictionary(const Json& answer);

    // The actions. Once the server took one (status 0 or 99): its event,
    // the refill and the section that follows it.
    void sendInvitationWithCode(const std::string& code);
    void acceptInvitation(const std::string& invitationIdentifier);
    void rejectInvitation(const std::string& invitationIdentifier);
    // A collected prize of shields, cash or experience is also reported with
    // its amount, only once the server gave it.
    void collectPrize(const std::string& idPrize);

    // Shows the section at that index; the edition fills it.
    virtual void goToSelection(int /*section*/) {}

    // Where a rejection or a collection leads: the received invitations
    // while some remain, else the partners when there are any, else the
    // invite form.
    int sectionAfterRemoval() const;

    const std::vector<std::shared_ptr<Partner>>& arrayMyPartners() const { return arrayMyPartners_; }
    const std::vector<std::shared_ptr<Partner>>& arraySended() const { return arraySended_; }
    const std::vector<std::shared_ptr<Partner>>& arrayReceived() const { return arrayReceived_; }
    const std::vector<Json>& arrayPrizes() const { return arrayPrizes_; }

private:
    // An action (a prize's "Recoger", an invitation's answer) sends once
    // until its answer comes.
    RequestInFlightGuard acting_;
    // Sends `op` with its argument; `accepted` runs with the answer once the
    // server took the action.
    void act(const char* op, const char* argName, const std::string& argValue,
             std::function<void(PartnersViewControllerCore&, const Json&)> accepted);
    void prizeCollected(const Json& answer, const Json& prize);

    std::vector<std::shared_ptr<Partner>> arrayMyPartners_;
    std::vector<std::shared_ptr<Partner>> arraySended_;
    std::vector<std::shared_ptr<Partner>> arrayReceived_;
    std::vector<Json> arrayPrizes_;
    base::Subscription shopPurchase_;
};
