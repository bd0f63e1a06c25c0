#pragma once

#include "platform/ui/Button.h"

// The club chooser's button: the club's shield in the box its image insets
// leave, scaled to fit, and the club's name in the strip under that box,
// across the whole button.
//
// The chooser gives the button title insets that move a title from beside a
// 140-pt shield to under it (a title centred with its picture, then pushed
// left by the picture's width and down). The platform's button moves a part
// by its whole insets and keeps the title no wider than what the picture
// leaves, so with a content-network shield of 60 pt those insets put a name
// of no width far to the left of the cell. This button keeps the insets as
// set and lays the shield above the name itself.
class ClubShieldButton : public ui::Button {
public:
    static constexpr const char* kClassName = "ClubShieldButton";

    void awakeFromNib() override;
    void layoutSubviews() override;
};
