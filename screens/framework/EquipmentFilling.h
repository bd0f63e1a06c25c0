#pragma once

#include <memory>

class ShopItem;

// A table row that shows one equipment item (the squad's EquipmentCell):
// other subsystems make it by its interface file's name and fill it
// through this.
class EquipmentFilling {
public:
    virtual ~EquipmentFilling() = default;
    virtual void fillWithEquipment(const std::shared_ptr<ShopItem>& item) = 0;
};
