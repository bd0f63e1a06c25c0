#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Label;
}

// A round count badge for buttons: a text on an inset colour, with an
// optional frame, at a scale. Takes no touches.
class KLCustomBadge : public ui::View {
public:
    KLCustomBadge();

    // A badge sized to its text.
    static std::shared_ptr<KLCustomBadge> customBadgeWithString(const std::string& text, gfx::Color textColor,
                                                                gfx::Color insetColor, bool hasFrame,
                                                                gfx::Color frameColor, double scale, bool shining);

    // Removes from its superview every badge (of this class or a subclass)
    // among `views`; the others stay. The list is taken by value, so a
    // view's own subviews can be passed while they change.
    static void removeCustomFromView(std::vector<std::shared_ptr<ui::View>> views);

    const std::string& badgeText() const;
    gfx::Color insetColor() const { return backgroundColor(); }
    double badgeScale() const { return scale_; }
    bool isShining() const { return shining_; }

private:
    void layOut();

    std::shared_ptr<ui::Label> label_;
    double scale_ = 1;
    bool shining_ = false;
};
