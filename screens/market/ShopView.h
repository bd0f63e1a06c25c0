#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The shop. Its subsystem is not built yet: this least form is made by name
// and opens as the real one will (see PendingOverlay).
class ShopView : public PendingOverlay {
public:
    static constexpr const char* kNibName = "ShopView";

    ShopView() : PendingOverlay(kNibName, "seccion", "tienda") {}
    // A new one from its interface file.
    static std::shared_ptr<ShopView> make();

    // Selects the equipment tab and shows the shop.
    void showEquipmentsSection();
    bool isEquipmentsSection() const { return equipmentsSection_; }
    // A general item the caller wants found; only kept.
    void setIdSearchedItem(int idItem) { idSearchedItem_ = idItem; }
    int idSearchedItem() const { return idSearchedItem_; }

private:
    bool equipmentsSection_ = false;
    int idSearchedItem_ = 0;
};
