/*
 * Places the picture by the image insets and gives the name whatever height remains beneath it, in
 * place of the platform's own arrangement.
 */
#include "screens/leagues/ClubShieldButton.h"

#include <algorithm>

void ClubShieldButton::awakeFromNib()
{
    ui::Button::awakeFromNib();
    imageView()->setContentMode(gfx::ContentMode::ScaleAspectFit);
    titleLabel()->setNumberOfLines(2);
    titleLabel()->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
}

void ClubShieldButton::layoutSubviews()
{
    // The base layout runs first, so the frames set below are the ones that stay.
    ui::Button::layoutSubviews();
    const gfx::Rect b = bounds();
    const gfx::EdgeInsets in = imageEdgeInsets();
    const gfx::Rect box{b.x() + in.left, b.y() + in.top, std::max(0.0, b.width() - in.left - in.right),
                        std::max(0.0, b.height() - in.top - in.bottom)};
    imageView()->setFrame(box);
    // In a button 100 wide and 120 high, with insets of 10 at the left, top and right and 30 at
    // the bottom, the picture gets 80 by 80 and the name starts at 90 with a height of 30.
    const double nameTop = box.y() + box.height();
    titleLabel()->setFrame({b.x(), nameTop, b.width(), std::max(0.0, b.maxY() - nameTop)});
}
