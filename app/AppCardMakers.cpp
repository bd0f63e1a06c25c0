#include "app/AppCardMakers.h"

#include "screens/framework/CardMakers.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TouchableFootballerCard.h"

namespace {

CardMakers makeAppCardMakers()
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
    return makers;
}

} // namespace

void AppCardMakers::install()
{
    CardMakers::installMaker(&makeAppCardMakers);
    // A set a test put in place gives way to the program's at once.
    CardMakers::install(makeAppCardMakers());
}
