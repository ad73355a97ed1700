#pragma once

#include <cstdint>

// A point in client pixels: origin top-left, x to the right, y downwards.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// What rounding a real position to its pixel dropped, per axis: the real
// position is the pixel plus this. Each lies within +-0.5 and on the grid of
// 2^-24 of a pixel (see DroppedFraction); a whole position drops nothing.
struct PixelFraction {
    float X = 0;
    float Y = 0;
    friend bool operator==(const PixelFraction&, const PixelFraction&) = default;
};

// A rectangle whose left and top edges belong to it and whose right and
// bottom edges do not.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Pixel coordinates wrap around at 32 bits, as two's-complement integers do
// on the hardware; this gives that result without signed overflow.
constexpr std::int32_t Wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}
