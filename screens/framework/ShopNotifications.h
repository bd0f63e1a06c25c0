#pragma once

// Posted by the shop when an item was bought (user info: the purchase
// answer), and when the shop closes after the user bought something; screens
// that show what the user owns observe them.
namespace ShopNotifications {

inline constexpr const char* kShopItemBoughtNotification = "ShopItemBoughtNotification";
inline constexpr const char* kShopViewWillHideHavingPurchasedSomething = "ShopViewWillHideHavingPurchasedSomething";

} // namespace ShopNotifications
