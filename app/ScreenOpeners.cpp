#include "app/ScreenOpeners.h"

#include "app/AppNavigator.h"
#include "screens/framework/CardMakers.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TouchableFootballerCard.h"

namespace {

// The footballer cards other subsystems place.
void installCardMakers()
{
    CardMakers makers;
    makers.card = [](const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                     std::function<void()> touched) {
        return TouchableFootballerCard::make(nibName, footballer, std::move(touched), false);
    };
    makers.miniCard = [](const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                         std::function<void()> touched) {
        return TouchableFootballerCard::make(nibName, footballer, std::move(touched), true);
    };
    makers.cardLabels = [](ui::View& card) {
        auto* footballerCard = dynamic_cast<FootballerCardView*>(&card);
        return footballerCard ? CardMakers::CardLabels{footballerCard->lblAttack(), footballerCard->lblDefense(),
                                                        footballerCard->lblLevel(), footballerCard->lblFootballerName(),
                                                        footballerCard->imgPosition()}
                              : CardMakers::CardLabels{};
    };
    CardMakers::install(std::move(makers));
}

} // namespace

void installScreenOpeners()
{
    AppNavigator::install();
    installCardMakers();
}
