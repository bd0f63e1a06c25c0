/*
 * Draws a gradient behind a view's content, snapshots a view, or builds a one-colour silhouette of
 * it. The silhouette takes the snapshot as its layer mask. The snapshot's opacity alone therefore
 * decides where the fixed background shows.
 */
#include "Libraries/VSMCategories/UIView/VSMColor.h"

#include "platform/ui/ImageView.h"

#include <algorithm>

namespace VSMColor {

void vsm_gradientWithColor(ui::View& view, gfx::Color color, double alpha)
{
    auto gradient = ui::GradientLayer::layer();
    gradient->setFrame(view.bounds());
    gradient->setColors({gfx::Color::clear(), color});
    view.layer()->insertSublayer(gradient, 0);
    // Only the low end is clamped: -0.5 becomes 0, while 1.5 is passed on as it is.
    view.setAlpha(std::max(alpha, 0.0));
}

gfx::ImageRef vsm_contentsForTransparentView(const ui::View& view) { return view.snapshot(); }

std::shared_ptr<ui::View> vsm_colorizedViewWithoutMultiplyWithColor(const ui::View& view, gfx::Color /*color*/)
{
    auto silhouette = ui::View::make(view.frame());
    silhouette->setAutoresizesSubviews(true);
    silhouette->setClipsToBounds(true);
    // Bounds, not the frame, because the mask lies in the silhouette's own coordinates.
    auto imageView = ui::ImageView::make(silhouette->bounds());
    imageView->setImage(vsm_contentsForTransparentView(view));
    imageView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // Only the image view's layer is used, as the mask: where the snapshot
    // is opaque the background shows.
    silhouette->layer()->setMask(imageView->layer());
    silhouette->setBackgroundColor(silhouetteColor());
    return silhouette;
}

gfx::Color silhouetteColor() { return gfx::Color::rgb255(42, 162, 104, 1.0); }

} // namespace VSMColor
