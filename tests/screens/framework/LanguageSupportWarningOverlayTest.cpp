/*
 * Checks the support-language warning from its texts to its closing: the policy button only asks
 * the navigator for a help section, while the accept button stores a flag in the user defaults and
 * closes the panel. The fixture loads the texts and hooks the navigator before a panel is made.
 */
#include "tests/screens/framework/OverlayTestSupport.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LanguageSupportWarningOverlayTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        Json texts = OverlayTest::texts();
        // This replaces the whole soporte section, while the line for comun below adds one key and
        // keeps the others the base texts bring.
        texts["soporte"] = {{"language_warning_title", "Support language"},
                            {"language_warning_text", "Support does not speak your language"},
                            {"language_warning_btn", "Understood"}};
        texts["comun"]["politica_privacidad"] = "Privacy policy";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        TestNavigator::install().help = [this](int section) { sections.push_back(section); };
    }

    static bool accepted()
    {
        return base::UserDefaults::standard().boolForKey(LanguageSupportWarningOverlay::kShowedDefaultsKey);
    }

    std::vector<int> sections;
};

TEST_F(LanguageSupportWarningOverlayTest, ThePolicyLeavesTheWarningOpenAndOnlyAcceptStoresTheFlag)
{
    auto warning = LanguageSupportWarningOverlay::make();
    warning->show();
    finishAnimations();
    EXPECT_EQ(warning->lblTitle()->text(), "Support language");
    EXPECT_EQ(warning->txtView()->text(), "Support does not speak your language");
    EXPECT_EQ(warning->btnAccept()->currentTitle(), "Understood");
    EXPECT_EQ(warning->btnPolicy()->currentTitle(), "Privacy policy");

    EXPECT_TRUE(tap(*warning->btnPolicy()));
    EXPECT_EQ(sections, std::vector<int>{LanguageSupportWarningOverlay::kPolicySection});
    EXPECT_TRUE(warning->isShowing());
    EXPECT_FALSE(accepted());

    EXPECT_TRUE(tap(*warning->btnAccept()));
    EXPECT_TRUE(accepted());
    EXPECT_FALSE(warning->isShowing());
    // The tap clears isShowing at once, but the view may stay in its parent while it closes; a
    // second of test time lets it leave.
    advance(1.0);
    EXPECT_EQ(warning->superview(), nullptr);
}

} // namespace
