#pragma once

#include <functional>

// How the framework opens the account overlays that take a section (and the
// application's help view): the composition root installs them at start-up,
// all at once, instead of the framework including them; without one, opening
// logs and does nothing. Main thread.
struct SocialOpeners {
    // MyAccountView: setSection:, then show (0 opens the first tab).
    std::function<void(int section)> myAccount;
    // ZendeskView: setSection:, then show.
    std::function<void(int section)> zendesk;
    // HelpView: setSection: (1 legal notice, 2 privacy, 3 prize rules,
    // 5 help), then show.
    std::function<void(int section)> help;

    static const SocialOpeners& installed();
    static void install(SocialOpeners openers);

    static void showMyAccountView(int section);
    static void showZendeskView(int section);
    static void showHelpView(int section);
};
