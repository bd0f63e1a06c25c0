#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <vector>

class ShopItem;

// The shop's catalogue behind its overlay: asks "tienda" "dame_datos" each
// time it shows, keeps the limited editions, the equipment and the general
// items in the server's order, refills from a purchase's own answer (which
// carries the whole catalogue again), reloads when a limited edition's
// countdown ends and closes when the application returns to the
// foreground. Closing after a purchase tells the screens that show what
// the user owns. Main thread only.
class ShopViewCore : public ScreenOverlay {
public:
    using Items = std::vector<std::shared_ptr<ShopItem>>;

    static constexpr const char* kScript = "tienda";
    static constexpr const char* kRefreshDataNotification = "ShopViewRefreshData";
    static constexpr const char* kInterstitialLocation = "Cerrar Tienda";
    static constexpr int kTipsSection = 13;
    static constexpr int kKindGeneral = 1;
    static constexpr int kKindEquipment = 2;

    // Asks for the catalogue, then shows.
    void show() override;
    // The "Cerrar Tienda" interstitial for users who see them, the
    // purchase notice once when something was bought, then the overlay's
    // own close.
    void hide() override;
    // The catalogue request.
    void refreshData();
    // A catalogue (from "dame_datos" or a purchase answer): the five lists
    // rebuilt from its "datos", then requestFinishedLoading.
    void fillViewWithDictionary(const Json& answer);
    // A purchase answered: remembered for the close, and the lists refilled
    // from the answer.
    void itemHasBeenBought(const Json& answer);
    // Told after every fill; nothing here.
    virtual void requestFinishedLoading() {}

    // A general item an opener wants found (the partners button's, the more
    // bottles button's).
    int idSearchedItem() const { return idSearchedItem_; }
    void setIdSearchedItem(int idItem) { idSearchedItem_ = idItem; }
    // Index of the searched item in the general (kind 1) or equipment list
    // (kind 2); 0 when it is not there.
    int getPositionOfSearchedItemWithType(int kind) const;

    const Items& arrayLimited() const { return arrayLimited_; }
    const Items& arrayEquipments() const { return arrayEquipments_; }
    const Items& arrayGeneral() const { return arrayGeneral_; }
    const Items& arrayLimitedGeneral() const { return arrayLimitedGeneral_; }
    const Items& arrayLimitedEquipment() const { return arrayLimitedEquipment_; }
    bool anyChanges() const { return anyChanges_; }

    void awakeFromNib() override;

private:
    Items arrayLimited_, arrayEquipments_, arrayGeneral_, arrayLimitedGeneral_, arrayLimitedEquipment_;
    bool anyChanges_ = false;
    int idSearchedItem_ = 0;
    std::vector<base::Subscription> observations_;
};
