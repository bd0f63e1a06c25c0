#include "screens/market/AuctionMessageOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/market/MarketScreens.h"

std::shared_ptr<AuctionMessageOverlay> AuctionMessageOverlay::make()
{
    MarketScreens::registerClasses();
    return Kolvane::makeViewWithNibName<AuctionMessageOverlay>(kNibName);
}

void AuctionMessageOverlay::showAuctionMessageWithType(int type, const std::string& playerName,
                                                       const std::string& managerName, int money,
                                                       const std::string& idPlayer)
{
    type_ = type;
    playerName_ = playerName;
    managerName_ = managerName;
    money_ = money;
    idPlayer_ = idPlayer;
    show();
}
