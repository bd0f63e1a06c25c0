#include "screens/framework/HomeOpeners.h"

#include "platform/base/Shared.h"

namespace {

constinit base::Shared<HomeOpeners> shared{"HomeOpeners", {base::SharedBand::Screens, 10}};

} // namespace

const HomeOpeners& HomeOpeners::installed() { return shared.ref(); }

void HomeOpeners::install(HomeOpeners openers) { shared.ref() = std::move(openers); }
