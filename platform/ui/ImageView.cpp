/*
 * Chooses which picture the view's layer holds. The image and highlight setters store their value
 * and call showCurrent, which picks between the current animation frame, the highlighted image and
 * the plain one. Playing is a chain of one-shot timers: startAnimating shows the first frame, and
 * nextFrame advances, shows and schedules again until the repeat count is reached or stopAnimating
 * breaks the chain. Interface files reach the same setters through setNibProperty.
 */
#include "platform/ui/ImageView.h"

#include "platform/gfx/Image.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <cstdio>
#include <set>

namespace ui {

ImageView::ImageView() : ImageView(gfx::Rect{}) {}

ImageView::ImageView(const gfx::Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(gfx::ImageRef image) : ImageView(gfx::Rect{})
{
    // The size has to be read before the image is moved from below. A null image leaves the frame
    // empty.
    if (image)
        setFrame({{0, 0}, image->size()});
    setImage(std::move(image));
}

void ImageView::setImage(gfx::ImageRef image)
{
    image_ = stretchable(std::move(image));
    // A placeholder name from an earlier failed lookup must not outlive the new image.
    // setImageNamed depends on this order and stores its name only after calling here.
    missingName_.clear();
    showCurrent();
}

void ImageView::setHighlightedImage(gfx::ImageRef image)
{
    highlightedImage_ = stretchable(std::move(image));
    showCurrent();
}

gfx::ImageRef ImageView::stretchable(gfx::ImageRef image) const
{
    // Null images and images that are already resizable pass through unchanged, as does everything
    // while no insets are set.
    if (!image || capInsets_ == gfx::EdgeInsets{} || image->isResizable())
        return image;
    return image->resizableImage(capInsets_);
}

void ImageView::setCapInsets(const gfx::EdgeInsets& insets)
{
    capInsets_ = insets;
    image_ = stretchable(image_);
    highlightedImage_ = stretchable(highlightedImage_);
    showCurrent();
}

void ImageView::setHighlighted(bool on)
{
    highlighted_ = on;
    showCurrent();
}

void reportMissingPicture(const std::string& name)
{
    // Shared by all views for the life of the program, so two views naming the same missing
    // picture log one line between them.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        std::fprintf(stderr, "[ImageView] missing picture %s: a placeholder is drawn\n", name.c_str());
}

void ImageView::setImageNamed(const std::string& name)
{
    setImage(gfx::Image::named(name));
    // setImage has just cleared the missing name, so it is stored now and shown with a second
    // pass. An empty name means no picture and gets no placeholder.
    if (!image_ && !name.empty()) {
        reportMissingPicture(name);
        missingName_ = name;
        showCurrent();
    }
}

void ImageView::showCurrent()
{
    if (animating_ && !animationImages_.empty()) {
        layer()->setContents(animationImages_[frame_ % animationImages_.size()]);
        layer()->setMissingContentsName({});
        return;
    }
    // Highlighting without a highlighted image falls back to the plain one.
    layer()->setContents(highlighted_ && highlightedImage_ ? highlightedImage_ : image_);
    // The layer hears the missing name only while it has no contents, so a highlighted image that
    // exists replaces the placeholder for as long as it shows.
    layer()->setMissingContentsName(layer()->contents() ? std::string() : missingName_);
}

void ImageView::setAnimationImages(std::vector<gfx::ImageRef> images)
{
    // Stopping first means a running animation never steps through a list that was swapped under
    // it. The new images wait for startAnimating.
    stopAnimating();
    animationImages_ = std::move(images);
}

double ImageView::frameDuration() const
{
    const double count = double(animationImages_.size());
    // A duration of 2 s over 8 images gives 0.25 s each. The count is not zero here, because
    // frames are scheduled only while a non-empty list plays.
    return animationDuration_ > 0 ? animationDuration_ / count : 1.0 / 30.0;
}

void ImageView::startAnimating()
{
    // A second call during play changes nothing; it does not restart from the first frame.
    if (animating_ || animationImages_.empty())
        return;
    animating_ = true;
    frame_ = 0;
    passesDone_ = 0;
    showCurrent();
    scheduleNextFrame();
}

void ImageView::scheduleNextFrame()
{
    // The duration is worked out anew for each frame, so a changed animationDuration applies from
    // the next scheduled frame.
    frameTimer_.start(base::Duration(frameDuration()), [this] { nextFrame(); });
}

void ImageView::nextFrame()
{
    if (!animating_)
        return;
    // With 3 images and a repeat count of 2, the third call wraps to frame 0 with one pass done,
    // and the sixth completes the second pass and stops. The last image thus stays up for its full
    // time.
    if (++frame_ >= animationImages_.size()) {
        frame_ = 0;
        ++passesDone_;
        if (animationRepeatCount_ > 0 && passesDone_ >= animationRepeatCount_) {
            stopAnimating();
            return;
        }
    }
    showCurrent();
    scheduleNextFrame();
}

void ImageView::stopAnimating()
{
    frameTimer_.stop();
    if (!animating_)
        return;
    // Cleared before showCurrent, which would otherwise put an animation frame back instead of the
    // still image.
    animating_ = false;
    showCurrent();
}

gfx::Size ImageView::sizeThatFits(gfx::Size size) const
{
    // Animation frames do not count towards the size, even while they play.
    const auto& shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    return shown ? shown->size() : View::sizeThatFits(size);
}

bool ImageView::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<ImageView> properties {
        {"image", [](ImageView& view, const Json& value, const std::string& name) {
             view.setImageNamed(nib::string(value, name));
         }},
        {"highlightedImage", [](ImageView& view, const Json& value, const std::string& name) {
             view.setHighlightedImage(nib::image(value, name).image);
         }},
        {"highlighted", nib::setter(&ImageView::setHighlighted, nib::boolean)},
        {"capInsets", nib::setter(&ImageView::setCapInsets, nib::insets)},
        {"animationImages", [](ImageView& view, const Json& value, const std::string& name) {
             if (!value.is_array())
                 throw std::logic_error("Interface file: property \"animationImages\" must be a list of image names");
             std::vector<gfx::ImageRef> images;
             // Entries that yield no image are left out, so the animation has no blank frames.
             for (const auto& item : value)
                 if (auto image = nib::image(item, name).image)
                     images.push_back(image);
             view.setAnimationImages(std::move(images));
         }},
        {"animationDuration", nib::setter(&ImageView::setAnimationDuration, nib::number)},
        {"animationRepeatCount", [](ImageView& view, const Json& value, const std::string& name) {
             view.setAnimationRepeatCount(int(nib::number(value, name)));
         }},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui
