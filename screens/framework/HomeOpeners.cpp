/*
 * Keeps the one shared set of openers; install replaces it whole, so an opener left empty is no
 * longer installed.
 */
#include "screens/framework/HomeOpeners.h"

#include "platform/base/Shared.h"

namespace {

constinit base::Shared<HomeOpeners> sharedHomeOpeners{"HomeOpeners", {base::SharedBand::Screens, 10}};

} // namespace

const HomeOpeners& HomeOpeners::installed() { return sharedHomeOpeners.ref(); }

void HomeOpeners::install(HomeOpeners openers) { sharedHomeOpeners.ref() = std::move(openers); }
