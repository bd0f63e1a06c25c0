#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/ui/View.h"

#include <vector>

namespace ui {

// Shows an image (another when highlighted), or plays a list of images on
// the clock: animationDuration seconds per pass (0: 1/30 s per image),
// animationRepeatCount passes (0: forever). Takes no touches by default.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const gfx::Rect& frame);
    explicit ImageView(gfx::ImageRef image); // framed at the image's size
    static std::shared_ptr<ImageView> make(const gfx::Rect& frame = {}) { return std::make_shared<ImageView>(frame); }

    const gfx::ImageRef& image() const { return image_; }
    void setImage(gfx::ImageRef image);
    const gfx::ImageRef& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(gfx::ImageRef image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    // A resource image by name; a missing one shows a labelled placeholder.
    void setImageNamed(const std::string& name);
    // Cap insets given to every picture the view shows (its image and its
    // highlighted image, now and later): a band or a bar that stretches on
    // purpose, its ends kept. None by default.
    const gfx::EdgeInsets& capInsets() const { return capInsets_; }
    void setCapInsets(const gfx::EdgeInsets& insets);

    const std::vector<gfx::ImageRef>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<gfx::ImageRef> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    void showCurrent();
    void scheduleNextFrame();
    void nextFrame();
    double frameDuration() const;

    gfx::ImageRef stretchable(gfx::ImageRef image) const;

    gfx::ImageRef image_;
    gfx::ImageRef highlightedImage_;
    gfx::EdgeInsets capInsets_;
    std::string missingName_;
    bool highlighted_ = false;
    std::vector<gfx::ImageRef> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    size_t frame_ = 0;
    int passesDone_ = 0;
    base::OneShotTimer frameTimer_;
};

// Logs once per name that a picture an interface file or a screen names is
// not among the resources (a play sweep fails on the line).
void reportMissingPicture(const std::string& name);

} // namespace ui
