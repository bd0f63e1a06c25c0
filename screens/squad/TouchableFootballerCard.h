#pragma once

#include <functional>
#include <memory>
#include <string>

class Footballer;

namespace ui {
class View;
}

// A footballer card that other subsystems place on their own screens: made
// from the card interface file `nibName`, filled with the footballer, its
// face loading, touches on; a touch runs `touched` (0.2 s after it, as every
// card reports). `mini` gives the small frame pictures.
namespace TouchableFootballerCard {

std::shared_ptr<ui::View> make(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                               std::function<void()> touched, bool mini);

} // namespace TouchableFootballerCard
