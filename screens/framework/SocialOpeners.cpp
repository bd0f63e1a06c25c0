#include "screens/framework/SocialOpeners.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

struct Openers {
    SocialOpeners::SectionOpener myAccount, zendesk, help;
};
constinit base::Shared<Openers> installed{"SocialOpeners", {base::SharedBand::Screens, 4}};

void open(const SocialOpeners::SectionOpener& opener, const char* name, int section)
{
    if (!opener) {
        std::clog << "[SocialOpeners] " << name << ": nothing installed (section " << section << ")\n";
        return;
    }
    opener(section);
}

} // namespace

void SocialOpeners::setMyAccountOpener(SectionOpener opener) { installed.ref().myAccount = std::move(opener); }

void SocialOpeners::setZendeskOpener(SectionOpener opener) { installed.ref().zendesk = std::move(opener); }

void SocialOpeners::setHelpOpener(SectionOpener opener) { installed.ref().help = std::move(opener); }

void SocialOpeners::showMyAccountView(int section) { open(installed.ref().myAccount, "MyAccountView", section); }

void SocialOpeners::showZendeskView(int section) { open(installed.ref().zendesk, "ZendeskView", section); }

void SocialOpeners::showHelpView(int section) { open(installed.ref().help, "HelpView", section); }

bool SocialOpeners::hasMyAccountOpener() { return static_cast<bool>(installed.ref().myAccount); }

bool SocialOpeners::hasZendeskOpener() { return static_cast<bool>(installed.ref().zendesk); }

bool SocialOpeners::hasHelpOpener() { return static_cast<bool>(installed.ref().help); }
