#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "output/PixelOwners.h"
#include "output/RecordedShape.h"
#include "platform/Geometry.h"

// Per segment of `shapes`, numbered in drawing order (RecordedShape::
// Segments() each), whether it is needed so that the shapes, drawn on a
// white raster of width x height, give the same pixels as they do with every
// segment: SegmentShown if so. Uses `owners` for scratch.
enum SegmentState : std::uint8_t { SegmentShown = 1, SegmentWhite = 2 };
std::vector<std::uint8_t> ShownSegments(std::span<const RecordedShape> shapes,
                                        const TPoint* vertices, int width, int height,
                                        PixelOwners& owners);
