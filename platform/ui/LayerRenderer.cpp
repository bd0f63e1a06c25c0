/*
 * Draws a layer tree recursively onto a canvas or into a new bitmap. The public entry points
 * bundle canvas, scale, time and draw source into a Pass and mostly start at drawPlaced, which
 * settles visibility, opacity and placement. It hands over to drawContents, which paints the
 * layer's own parts and calls drawPlaced again for its sublayers. Perspective layers and masks are
 * first drawn into bitmaps of their own.
 */
#include "platform/ui/LayerRenderer.h"

#include "platform/base/RunLoop.h"
#include "platform/device/Screen.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {
namespace {

void drawPlaceholder(gfx::Canvas& canvas, const gfx::Rect& bounds, const std::string& name)
{
    canvas.fillRect(bounds, gfx::Color::white(0.82));
    canvas.strokeRect(bounds, 1, gfx::Color::white(0.55));
    gfx::TextStyle style;
    // A quarter of the height, kept within 6 to 11: a box 40 high gets size 10, one 16 high gets 6
    // rather than 4.
    style.font = gfx::Font::systemFont(std::clamp(bounds.height() / 4, 6.0, 11.0));
    style.color = gfx::Color::white(0.3);
    style.alignment = gfx::TextAlignment::Center;
    style.numberOfLines = 0;
    style.lineBreakMode = gfx::LineBreakMode::CharWrap;
    canvas.drawText(name, bounds.insetBy(2, 2), style);
}

// One shared source with the default behaviour, for callers that pass none; it lives until the
// program ends, so a Pass can hold a reference to it.
const LayerDrawSource& liveSource()
{
    static const LayerDrawSource source;
    return source;
}

// What one drawing pass needs at every layer.
struct Pass {
    gfx::Canvas& canvas;
    // Sizes the bitmap made for a mask; ordinary drawing follows the canvas's own transform.
    double scale;
    double now;
    const LayerDrawSource& source;
};

// Declared early because the recursion is mutual: the two functions below call it, and it calls
// drawPlaced for sublayers and masks.
void drawContents(const Layer& layer, const LayerPresentation& p, const Pass& pass, double opacity);

// A layer turned in depth with perspective (a fold, a flip): its content is
// drawn flat on its own and then carried onto the canvas by the projection.
void drawProjected(const Layer& layer, const LayerPresentation& p, const gfx::Homography& placement,
                   const Pass& pass, double opacity)
{
    if (p.bounds.isEmpty())
        return;
    const gfx::AffineTransform ctm = pass.canvas.transform();
    // The root of the determinant is the mean scale of the canvas: a = d = 2 gives 2 pixels per
    // unit. The lower limit keeps a collapsed transform from asking for a bitmap of zero density.
    const double density = std::max(1e-3, std::sqrt(std::fabs(ctm.a * ctm.d - ctm.b * ctm.c)));
    gfx::BitmapContext flat(p.bounds.size, density);
    // Moves the bounds' origin to the bitmap's corner, as a scrolled layer's bounds need not start
    // at zero.
    flat.translate(-p.bounds.x(), -p.bounds.y());
    // Drawn at full opacity because the layer's opacity is applied once, when the finished image
    // is projected below.
    drawContents(layer, p, {flat, density, pass.now, pass.source}, 1.0);
    pass.canvas.drawImageProjected(*flat.makeImage(), p.bounds, placement, opacity);
}

void drawPlaced(const Layer& layer, const Pass& pass)
{
    // Returning here leaves out the whole subtree, since sublayers are reached only through
    // drawContents.
    if (layer.isHidden() || pass.source.skips(layer))
        return;
    gfx::Canvas& canvas = pass.canvas;
    const LayerPresentation p = pass.source.presentationOf(layer, pass.now);
    double opacity = p.opacity;
    // A fade multiplies the layer's own opacity: 0.8 halfway through gives 0.4.
    if (p.transition && p.transition->type == Transition::Type::Fade)
        opacity *= p.transition->progress;
    if (opacity <= 0.001)
        return;
    // A transform in depth may still project to an affine placement; such a layer falls through to
    // the ordinary path and is drawn flat without an extra bitmap.
    if (!p.transform.isAffine()) {
        const gfx::Homography placement = p.toSuperlayerProjected();
        if (!placement.isAffine()) {
            drawProjected(layer, p, placement, pass, opacity);
            return;
        }
    }
    canvas.save();
    // A placement from the source replaces the canvas transform outright, so neither the
    // superlayer's transform nor the transition's is added to it.
    if (const auto placement = pass.source.placementOf(layer)) {
        canvas.setTransform(*placement);
    } else {
        canvas.concatTransform(p.toSuperlayer());
        if (p.transition)
            canvas.concatTransform(p.transition->placement(p.bounds));
    }
    drawContents(layer, p, pass, opacity);
    canvas.restore();
}

// The mask is placed by its own position within the masked layer's bounds. A hidden mask draws
// nothing and yields a transparent image.
gfx::ImageRef renderMask(const Layer& mask, const gfx::Rect& bounds, const Pass& pass)
{
    gfx::BitmapContext context(bounds.size, pass.scale);
    context.translate(-bounds.x(), -bounds.y());
    drawPlaced(mask, {context, pass.scale, pass.now, pass.source});
    return context.makeImage();
}

void drawContents(const Layer& layer, const LayerPresentation& p, const Pass& pass, double opacity)
{
    gfx::Canvas& canvas = pass.canvas;
    const gfx::Rect& bounds = p.bounds;
    const bool masked = layer.mask() != nullptr;
    // The group makes background, contents and sublayers blend as one picture. Without it,
    // overlapping parts at opacity 0.5 would show through each other.
    const bool group = opacity < 1 || masked;
    if (group)
        canvas.pushGroup();

    // Background, rounded even when not clipping.
    gfx::Paint background = layer.backgroundPattern() ? gfx::Paint::patternImage(layer.backgroundPattern())
                                                      : gfx::Paint(p.backgroundColor);
    if (!background.isClear()) {
        if (p.cornerRadius > 0)
            canvas.fillRoundedRect(bounds, p.cornerRadius, background);
        else
            canvas.fillRect(bounds, background);
    }

    // This state confines the clip to contents and sublayers; the border is drawn after the
    // matching restore, so the clip does not cut it.
    canvas.save();
    if (layer.masksToBounds()) {
        if (p.cornerRadius > 0)
            canvas.clipToRoundedRect(bounds, p.cornerRadius);
        else
            canvas.clipToRect(bounds);
    }
    if (auto gradient = dynamic_cast<const GradientLayer*>(&layer); gradient && !gradient->colors().empty()) {
        gfx::Gradient g = gfx::Gradient::linear(gradient->colors(), gradient->locations());
        g.startPoint = gradient->startPoint();
        g.endPoint = gradient->endPoint();
        canvas.drawGradient(g, bounds);
    }
    if (layer.contents())
        canvas.drawImage(*layer.contents(), bounds, layer.contentsGravity());
    else if (!layer.missingContentsName().empty())
        drawPlaceholder(canvas, bounds, layer.missingContentsName());
    if (p.shape) {
        canvas.fillPath(p.shape->path, p.shape->fillColor);
        // The fill covers the whole path whatever strokeEnd is; only the outline is shortened when
        // strokeEnd is below 1.
        canvas.strokePath(p.shape->strokeEnd >= 1 ? p.shape->path : p.shape->path.leadingPart(p.shape->strokeEnd),
                          p.shape->lineWidth, p.shape->strokeColor);
    }
    // The delegate draws over the background, image and shape but under the sublayers.
    if (auto delegate = layer.delegate())
        pass.source.drawDelegate(layer, *delegate, canvas);
    // Sublayers are painted in list order, so later ones cover earlier ones.
    for (const auto& sub : layer.sublayers())
        drawPlaced(*sub, pass);
    canvas.restore();

    if (p.borderWidth > 0 && !p.borderColor.isClear()) {
        if (p.cornerRadius > 0)
            canvas.strokeRoundedRect(bounds, p.cornerRadius, p.borderWidth, p.borderColor);
        else
            canvas.strokeRect(bounds, p.borderWidth, p.borderColor);
    }

    if (!group)
        return;
    if (masked) {
        // The mask gets its own bitmap and does not touch the open group, which is then popped
        // through it with the opacity applied in the same step.
        auto maskImage = renderMask(*layer.mask(), bounds, pass);
        canvas.popGroupMasked(*maskImage, bounds, gfx::MaskMode::Alpha, opacity);
    } else {
        canvas.popGroup(opacity);
    }
}

// Zero or a negative scale stands for the main screen's.
double screenScale(double scale) { return scale > 0 ? scale : device::Screen::main().scale(); }

} // namespace

LayerPresentation LayerDrawSource::presentationOf(const Layer& layer, double now) const
{
    return layer.presentation(now);
}

void LayerDrawSource::drawDelegate(const Layer& layer, LayerDelegate& delegate, gfx::Canvas& canvas) const
{
    delegate.drawLayer(const_cast<Layer&>(layer), canvas);
}

void LayerRenderer::drawLayer(const Layer& layer, gfx::Canvas& canvas, double scale, double now)
{
    drawPlaced(layer, {canvas, scale, now, liveSource()});
}

void LayerRenderer::drawLayer(const Layer& layer, gfx::Canvas& canvas, double scale, double now,
                              const LayerDrawSource& source)
{
    drawPlaced(layer, {canvas, scale, now, source});
}

gfx::ImageRef LayerRenderer::render(const Layer& root, gfx::Size size, double scale, double now)
{
    gfx::BitmapContext context(size, scale);
    drawPlaced(root, {context, scale, now, liveSource()});
    return context.makeImage();
}

// Starts at drawContents rather than drawPlaced, so the layer's own hidden flag, opacity and
// transform have no effect here; those of its sublayers still do.
gfx::ImageRef LayerRenderer::renderContents(const Layer& layer, double scale, double now)
{
    const LayerPresentation p = layer.presentation(now);
    gfx::BitmapContext context(p.bounds.size, scale);
    context.translate(-p.bounds.x(), -p.bounds.y());
    drawContents(layer, p, {context, scale, now, liveSource()}, 1.0);
    return context.makeImage();
}

gfx::ImageRef LayerRenderer::render(Window& window, double scale) { return render(window, scale, base::now()); }

gfx::ImageRef LayerRenderer::render(Window& window, double scale, double now)
{
    // Layout comes first so that the image shows current frames; the window is marked displayed
    // only once the image exists.
    window.layoutIfNeeded();
    auto image = render(*window.layer(), window.bounds().size, screenScale(scale), now);
    window.markDisplayed();
    return image;
}

// Unlike rendering a window, this runs no layout pass: the view is drawn as it was last laid out.
gfx::ImageRef View::snapshot(double scale) const
{
    return LayerRenderer::renderContents(*layer(), screenScale(scale), base::now());
}

} // namespace ui
