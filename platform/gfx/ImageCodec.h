#pragma once

#include <cstdint>
#include <span>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// Image file formats on libpng and libjpeg. Decoders return a new ARGB32
// surface (the caller owns one reference) or null; they never abort on bad
// input and refuse images wider or taller than `maxDimension` pixels.
namespace gfx::codec {

bool looksLikePng(std::span<const std::uint8_t> bytes);
bool looksLikeJpeg(std::span<const std::uint8_t> bytes);

cairo_surface_t* decodePng(std::span<const std::uint8_t> bytes, int maxDimension);
cairo_surface_t* decodeJpeg(std::span<const std::uint8_t> bytes, int maxDimension);

// Empty on failure.
std::vector<std::uint8_t> encodePng(cairo_surface_t* surface);

} // namespace gfx::codec
