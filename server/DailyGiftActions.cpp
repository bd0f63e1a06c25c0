/*
 * Pays the day's gift once per object: a handler put in the action table gives the prize and
 * remembers the row, and the home answer is then patched from that memory. The handler captures
 * this, so the object must stay in place while the table is in use.
 */
#include "server/DailyGiftActions.h"

#include "server/RecordReading.h"

namespace standin {

void DailyGiftActions::addTo(ActionTable& table)
{
    table.add("daily_bonus", "recoger", [this](ActionContext& action) { collect(action); });
}

void DailyGiftActions::collect(ActionContext& action)
{
    if (collectedToday_) {
        action.refuse(1, "Ya has recogido el regalo de hoy.");
        return;
    }
    if (intOf(action.answer, "status") != 0)
        return;
    const Json daily = action.answer.value("datos", Json::object()).value("daily", Json::object());
    const Json bonus = daily.value("bonus", Json::array());
    const long long today = intOf(daily, "day_inRow");
    // The day counts from zero: with 7 entries, 0 to 6 pay and 7 pays nothing, though the gift
    // still counts as collected.
    if (bonus.is_array() && today >= 0 && today < static_cast<long long>(bonus.size()))
        action.player.givePrize(bonus[static_cast<std::size_t>(today)]);
    collectedToday_ = true;
    collectedRow_ = daily.is_object() && !daily.empty() ? daily : Json();
}

void DailyGiftActions::fillHome(Json& data) const
{
    if (!collectedToday_ || !data.contains("daily"))
        return;
    if (collectedRow_.is_object())
        data["daily"] = collectedRow_;
    if (data["daily"].is_object())
        data["daily"]["hasRecibidoHoy"] = "1";
}

} // namespace standin
