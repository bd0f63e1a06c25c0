#pragma once

#include "Managers/AppConfigManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/ui/Button.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/FinanceController.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <memory>
#include <string>

// The finances tab's screens against the stand-in server: the squad's
// harness (tab bar, headers, status policy, configuration, analytics) with
// the market's screens registered and the stores' opener still recorded.
class MarketScreenTest : public SquadScreenTest {
protected:
    void SetUp() override
    {
        SquadScreenTest::SetUp();
        // Touches go to the screens, not to the overlays' empty root.
        root->removeFromSuperview();
        AppNavigator::install();
        AppCardMakers::install();
        TestNavigator& market = TestNavigator::install();
        market.buyShields = [this](int buyType) { storesOpened.push_back(buyType); };
        Json texts = screenTexts();
        texts["seccion"]["banco"] = "Bank";
        texts["seccion"]["licencias"] = "Licences";
        addTexts(texts);
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    }

    // The screen's own texts, on top of the harness's.
    virtual void addTexts(Json& /*texts*/) {}

    // The screen of class T on the finances tab's stack, if any.
    template <class T>
    std::shared_ptr<T> onFinances() const
    {
        return KLViewController::isThisControllerAdded<T>();
    }

    // The question's yes (the named action of a footballer question, or
    // Yes), or its no, tapped once the question has come in.
    bool answer(const std::shared_ptr<ErrorMessageOverlay>& asked, bool yes)
    {
        finishAnimations();
        if (!asked)
            return false;
        auto custom = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(asked);
        const bool pair = custom && custom->btnRemove() && !custom->btnRemove()->isHidden();
        if (pair)
            return tap(yes ? *custom->btnRemove() : *custom->btnKeep());
        return tap(yes ? *asked->btnYes() : *asked->btnNo());
    }

    // The menus of the finances tab's stack.
    std::size_t financeMenus() const
    {
        std::size_t menus = 0;
        for (const auto& screen : tabBar->getNavigationForSelection(FinanceController::kSelection)->viewControllers())
            menus += std::dynamic_pointer_cast<FinanceController>(screen) != nullptr;
        return menus;
    }
};
