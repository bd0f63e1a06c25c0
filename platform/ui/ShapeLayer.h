#pragma once

#include "platform/ui/Layer.h"

#include <memory>

namespace ui {

// A layer that draws an outline: the path filled, then stroked from its start
// up to `strokeEnd` of its length (0..1). Animatable by key path: "path"
// (point by point; paths of other points show the end), "fillColor",
// "strokeColor", "lineWidth" and "strokeEnd", besides the layer's own.
// Values that are not finite numbers are refused with a log line.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> layer() { return std::make_shared<ShapeLayer>(); }

    const gfx::Path& path() const { return shape_.path; }
    void setPath(gfx::Path path);
    // Opaque black by default; clear fills nothing.
    gfx::Color fillColor() const { return shape_.fillColor; }
    void setFillColor(gfx::Color color);
    // Clear (no stroke) by default.
    gfx::Color strokeColor() const { return shape_.strokeColor; }
    void setStrokeColor(gfx::Color color);
    double lineWidth() const { return shape_.lineWidth; }
    void setLineWidth(double width);
    double strokeEnd() const { return shape_.strokeEnd; }
    // Kept within 0..1.
    void setStrokeEnd(double end);

protected:
    void addModelValues(LayerPresentation& presentation) const override { presentation.shape = shape_; }

private:
    ShapePresentation shape_;
};

} // namespace ui
