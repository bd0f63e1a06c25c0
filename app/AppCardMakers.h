#pragma once

#include "screens/framework/CardMakers.h"

// The squad's footballer cards, as the other subsystems place them. Tests
// that record the cards a screen places derive from it and override that
// maker alone.
class AppCardMakers : public CardMakers {
public:
    // Installs its maker as the program's card makers.
    static void install();

    std::shared_ptr<ui::View> card(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                   std::function<void()> touched) override;
    std::shared_ptr<ui::View> miniCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                       std::function<void()> touched) override;
    CardLabels cardLabels(ui::View& card) override;
};
