#pragma once

namespace gfx {

// How drawn pixels combine with what is already in the context.
enum class BlendMode {
    Normal,      // source over
    Multiply,
    Screen,
    Overlay,
    SourceAtop,  // draws only where the destination already has paint
    SourceIn,
    DestinationIn,
    DestinationOut,
    Copy,        // replaces the destination
    Clear,
};

} // namespace gfx
