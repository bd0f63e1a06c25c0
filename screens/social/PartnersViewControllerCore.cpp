/*
 * Loads the partner data from one server script and keeps it as four lists for the derived screen:
 * partners, sent invitations, received invitations and prizes. Sending, accepting, rejecting and
 * collecting all go through act, and an accepted answer is handled like a refresh:
 * fillControllerWithDictionary replaces the lists and calls requestFinishedLoading. Only then does
 * goToSelection move to the section that fits the action, because the refresh picks a section of
 * its own and sectionAfterRemoval reads the new lists.
 */
#include "screens/social/PartnersViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "screens/framework/TipsView.h"
#include "screens/social/Partner.h"
#include "screens/framework/ShopNotifications.h"

using namespace VSMSafeAccess;

namespace {

// Only the statuses 0 and 99 count as success. With any other, act drops the answer, so the lists
// and the open section stay as they were.
bool accepted(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    return status == 0 || status == 99;
}

// Anything but an array gives an empty list. Entries that are not objects are skipped, so the
// result can be shorter than the input; the order is kept.
std::vector<std::shared_ptr<Partner>> partnersOf(const Json& list)
{
    std::vector<std::shared_ptr<Partner>> partners;
    if (!list.is_array())
        return partners;
    for (const auto& entry : list)
        if (entry.is_object())
            partners.push_back(std::make_shared<Partner>(entry));
    return partners;
}

// The design event of a collected prize, by its reward's type.
const char* collectEvent(int type)
{
    // A type without an event gives null, and prizeCollected then reports nothing.
    switch (type) {
    case PartnersViewControllerCore::kShieldsPrize: return "Shields:Socios";
    case PartnersViewControllerCore::kCashPrize: return "Cash:Socios";
    case PartnersViewControllerCore::kExperiencePrize: return "Exp:Socios";
    default: return nullptr;
    }
}

} // namespace

PartnersViewControllerCore::PartnersViewControllerCore(std::string nibName) : KLViewController(std::move(nibName)) {}

std::string PartnersViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "socios");
}

void PartnersViewControllerCore::viewDidAppear(bool animated)
{
    KLViewController::viewDidAppear(animated);
    // Subscribed on each appearance and dropped in viewDidDisappear, so a purchase refreshes the
    // screen only while it is showing.
    shopPurchase_ = base::NotificationCenter::defaultCenter().observe(
        ShopNotifications::kShopViewWillHideHavingPurchasedSomething,
        base::bindWeak(this, [](PartnersViewControllerCore& screen, const base::Notification&) {
            screen.refreshController();
        }));
    refreshController();
}

void PartnersViewControllerCore::viewDidDisappear(bool animated)
{
    shopPurchase_ = {};
    KLViewController::viewDidDisappear(animated);
}

void PartnersViewControllerCore::refreshController()
{
    // Unlike act, this does not check the status; fillControllerWithDictionary copes with an
    // answer that carries no data.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true, base::sharedSelf(this),
        [](PartnersViewControllerCore& screen, const Json& answer) { screen.fillControllerWithDictionary(answer); });
}

void PartnersViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    // Without a "datos" object the previous lists stay. With one, all four are replaced, never
    // merged.
    if (datos.is_object()) {
        arrayMyPartners_ = partnersOf(vsm_arrayValueForKey(datos, "socios"));
        arraySended_ = partnersOf(vsm_arrayValueForKey(datos, "enviadas"));
        arrayReceived_ = partnersOf(vsm_arrayValueForKey(datos, "recibidas"));
        arrayPrizes_.clear();
        const Json prizes = vsm_arrayValueForKey(datos, "premios");
        if (prizes.is_array())
            for (const auto& prize : prizes)
                if (prize.is_object())
                    arrayPrizes_.push_back(prize);
    }
    // Called even when no data came, and after the lists are complete, because the derived screen
    // draws from them at once.
    requestFinishedLoading();
    TipsView::checkAndShowTipsWithSection(kTipsSection);
}

// Sends one operation with a single argument. `onAccepted` runs only if the screen still exists
// when the answer comes and the status is accepted; a refusal is not passed on.
void PartnersViewControllerCore::act(const char* op, const char* argName, const std::string& argValue,
                                     std::function<void(PartnersViewControllerCore&, const Json&)> onAccepted)
{
    acting_.requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", op}, {argName, argValue}}, true,
        base::bindWeak(this, [onAccepted = std::move(onAccepted)](PartnersViewControllerCore& screen,
                                                                        const Json& answer) {
            if (accepted(answer))
                onAccepted(screen, answer);
        }));
}

void PartnersViewControllerCore::sendInvitationWithCode(const std::string& code)
{
    // The section comes last: the fill opens the partners or the invite form, and goToSelection
    // then replaces that with the sent list.
    act("enviar_invitacion", "codigo_amigo", code, [](PartnersViewControllerCore& screen, const Json& answer) {
        services::GameAnalytics::shared().addDesignEvent("Fans:Enviada");
        screen.fillControllerWithDictionary(answer);
        screen.goToSelection(kSectionSent);
    });
}

void PartnersViewControllerCore::acceptInvitation(const std::string& invitationIdentifier)
{
    act("aceptar_invitacion", "id_usuario", invitationIdentifier,
        [](PartnersViewControllerCore& screen, const Json& answer) {
            services::GameAnalytics::shared().addDesignEvent("Fans:Aceptada");
            screen.fillControllerWithDictionary(answer);
            screen.goToSelection(kSectionPartners);
        });
}

void PartnersViewControllerCore::rejectInvitation(const std::string& invitationIdentifier)
{
    act("rechazar_invitacion", "id_usuario", invitationIdentifier,
        [](PartnersViewControllerCore& screen, const Json& answer) {
            services::GameAnalytics::shared().addDesignEvent("Fans:Rechazada");
            screen.fillControllerWithDictionary(answer);
            // Evaluated after the fill, so it counts the invitations left without the rejected
            // one.
            screen.goToSelection(screen.sectionAfterRemoval());
        });
}

void PartnersViewControllerCore::collectPrize(const std::string& idPrize)
{
    // The reward as it was when tapped: the answer's list may no longer
    // hold the prize.
    Json prize = Json::object();
    // The first prize with this id is copied. If none matches, the object stays empty and the
    // request is sent all the same.
    for (const auto& candidate : arrayPrizes_)
        if (vsm_stringForKey(candidate, "id") == idPrize) {
            prize = candidate;
            break;
        }
    act("recoger_premio", "id_premio", idPrize,
        [prize = std::move(prize)](PartnersViewControllerCore& screen, const Json& answer) {
            screen.prizeCollected(answer, prize);
        });
}

void PartnersViewControllerCore::prizeCollected(const Json& answer, const Json& prize)
{
    // `prize` is the copy taken at the tap, so this reference into it stays valid when the fill
    // below replaces the list.
    const Json& reward = vsm_dictRefForKey(prize, "premio");
    if (const char* event = collectEvent(vsm_intForKey(reward, "tipo")))
        services::GameAnalytics::shared().addDesignEvent(event, double(vsm_intForKey(reward, "cantidad")));
    fillControllerWithDictionary(answer);
    goToSelection(sectionAfterRemoval());
}

// Received invitations come first, then partners, then the invite form. With 2 invitations left it
// gives the received section; with none left and 3 partners, the partners; with both lists empty,
// the invite form.
int PartnersViewControllerCore::sectionAfterRemoval() const
{
    if (!arrayReceived_.empty())
        return kSectionReceived;
    return arrayMyPartners_.empty() ? kSectionInvite : kSectionPartners;
}
