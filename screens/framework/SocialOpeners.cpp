/*
 * Keeps one shared set of opener functions and forwards each show call, with its section number,
 * to the matching one.
 */
#include "screens/framework/SocialOpeners.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

// Constant-initialised, so it is ready before the dynamic initialisers of other files run.
constinit base::Shared<SocialOpeners> sharedSocialOpeners{"SocialOpeners", {base::SharedBand::Screens, 4}};

void open(const std::function<void(int)>& opener, const char* name, int section)
{
    if (!opener) {
        std::clog << "[SocialOpeners] " << name << ": nothing installed (section " << section << ")\n";
        return;
    }
    opener(section);
}

} // namespace

const SocialOpeners& SocialOpeners::installed() { return sharedSocialOpeners.ref(); }

// Replaces the whole set: an opener left empty in the new one is no longer installed, even if it
// was before.
void SocialOpeners::install(SocialOpeners openers) { sharedSocialOpeners.ref() = std::move(openers); }

void SocialOpeners::showMyAccountView(int section) { open(installed().myAccount, "MyAccountView", section); }

void SocialOpeners::showZendeskView(int section) { open(installed().zendesk, "ZendeskView", section); }

void SocialOpeners::showHelpView(int section) { open(installed().help, "HelpView", section); }
