#pragma once

#include <functional>

// How the framework opens the account overlays that take a section (and the
// application's help view): the composition root installs them at start-up
// instead of the framework including them; without one, opening logs and does
// nothing. Main thread.
class SocialOpeners {
public:
    using SectionOpener = std::function<void(int section)>;

    // MyAccountView: setSection:, then show (0 opens the first tab).
    static void setMyAccountOpener(SectionOpener opener);
    static void showMyAccountView(int section);
    // ZendeskView: setSection:, then show.
    static void setZendeskOpener(SectionOpener opener);
    static void showZendeskView(int section);
    // HelpView: setSection: (1 legal notice, 2 privacy, 3 prize rules,
    // 5 help), then show.
    static void setHelpOpener(SectionOpener opener);
    static void showHelpView(int section);

    static bool hasMyAccountOpener();
    static bool hasZendeskOpener();
    static bool hasHelpOpener();

    SocialOpeners() = delete;
};
