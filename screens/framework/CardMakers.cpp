/*
 * Holds the installed card makers and passes card requests on to them. installMaker stores a
 * function that makeInstalledCardMakers calls to build the set for the shared holder, while
 * install puts a finished set there directly. The card calls then take their hook from that set,
 * and a missing maker or hook ends in a std::logic_error.
 */
#include "screens/framework/CardMakers.h"

#include "platform/base/Shared.h"
#include "platform/ui/View.h"

#include <atomic>
#include <stdexcept>

namespace {

std::atomic<CardMakers::Make> installedCardMakersMaker{nullptr};

std::shared_ptr<CardMakers> makeInstalledCardMakers()
{
    const CardMakers::Make make = installedCardMakersMaker.load();
    if (!make)
        throw std::logic_error("No CardMakers installed: installCoreWiring() installs them at start-up");
    return std::make_shared<CardMakers>(make());
}

// Being constinit, the holder is ready before dynamic initialisers run, so code in another file's
// start-up can already reach it.
constinit base::Shared<CardMakers> sharedCardMakers{"CardMakers", {base::SharedBand::Screens, 3},
                                                    &makeInstalledCardMakers};

// The maker `hook` of the installed set; a set without it is a programming error.
template <class Hook>
const Hook& requiredCardHook(const Hook& hook, const char* name)
{
    // Tested before the call so that the error names the hook left out.
    if (!hook)
        throw std::logic_error(std::string("The installed CardMakers have no ") + name);
    return hook;
}

} // namespace

// The exchange swaps and returns the former maker in one step, so a caller can put it back later.
CardMakers::Make CardMakers::installMaker(Make make) { return installedCardMakersMaker.exchange(make); }

const CardMakers& CardMakers::installed() { return sharedCardMakers.ref(); }

void CardMakers::install(CardMakers makers) { sharedCardMakers.set(std::make_shared<CardMakers>(std::move(makers))); }

std::shared_ptr<ui::View> CardMakers::makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                               std::function<void()> touched)
{
    return requiredCardHook(installed().card, "card")(nibName, footballer, std::move(touched));
}

std::shared_ptr<ui::View> CardMakers::makeMiniCard(const std::string& nibName,
                                                   const std::shared_ptr<Footballer>& footballer,
                                                   std::function<void()> touched)
{
    return requiredCardHook(installed().miniCard, "miniCard")(nibName, footballer, std::move(touched));
}

CardMakers::CardLabels CardMakers::readCardLabels(ui::View& card)
{
    return requiredCardHook(installed().cardLabels, "cardLabels")(card);
}
