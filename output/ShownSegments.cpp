#include "output/ShownSegments.h"

#include <algorithm>

#include "platform/PixelWalk.h"

// Why the segments found here are enough, pixel by pixel.
//
// The segments s_1 .. s_n, in drawing order, each paint a set of pixels of
// the raster, exactly the canvas's (platform/PixelWalk.h). Drawing them
// all on a white raster shows at each pixel p the color that last(p), the
// latest segment painting p, paints there, or white if none does. The pass
// runs from s_n to s_1, so the first segment to claim p is last(p). A white
// segment is one that paints every pixel white.
//
// Kept (Shown): a segment that is not white and claims a pixel first; and a
// white segment w that claimed a pixel first which a kept segment that is
// not white, drawn before w, paints too.
//
// Drawing only the kept segments K on a white raster shows, at each pixel p,
// the color of the latest segment of K painting p, or white. Take p:
//  - No segment paints p: white either way.
//  - last(p) is in K: no later segment paints p, so it is the latest of K.
//  - last(p) = u is not in K: u claimed p first, so u is white (a segment
//    that is not white and claims a pixel first is kept), and all of S shows
//    white at p. A kept segment t painting p is drawn before u; if t were not
//    white, the pass would have found p claimed by the white u when it came
//    to t, and kept u. So every segment of K painting p paints it white.
// Hence K shows what all of S shows, at every pixel of the raster.
//
// And K is bounded by what shows: each kept segment is last(p) for some
// pixel p, so there are no more of them than pixels, and a white one is
// kept only where it covers a part of a kept earlier segment.
//
// Two shortcuts leave that unchanged. Only a segment that is not white asks
// who claimed a pixel, so a white segment w that shares no tile of 32 x 32
// pixels with any such segment drawn before it is passed over, claiming
// nothing: a segment t that could find w on its pixel p lies in p's tile,
// and a white segment drawn before w that claims p in w's stead could be
// found only by a t drawn before it, hence before w, in that tile too.
// Nor can w be kept. And a white fill, as large as the raster perhaps,
// claims its rectangle without touching each pixel: a pixel's owner is then
// the later of the segment that claimed it in `owners` and the latest such
// fill holding it.

namespace {

struct FillClaim {
    TRect rect;
    std::uint32_t segment;
};

class Pass {
public:
    Pass(std::vector<std::uint8_t>& state, PixelOwners& owners) : state_(state), owners_(owners) {}

    // One segment, its pixels given by walk(visit).
    template <class Walk> void Claim(std::uint32_t segment, bool white, Walk walk) {
        if (white) {
            state_[segment] = SegmentWhite;
            walk([&](std::int64_t x, std::int64_t y) { owners_.ClaimOrOwner(x, y, segment); });
            return;
        }
        bool claimed = false;
        hits_.clear();
        walk([&](std::int64_t x, std::int64_t y) {
            std::uint32_t owner = owners_.ClaimOrOwner(x, y, segment);
            for (const FillClaim& fill : fills_) {
                if (x >= fill.rect.Left && x < fill.rect.Right && y >= fill.rect.Top &&
                    y < fill.rect.Bottom && (owner == PixelOwners::None || fill.segment > owner)) {
                    owner = fill.segment;
                }
            }
            if (owner == PixelOwners::None) {
                claimed = true;
            } else if (state_[owner] == SegmentWhite) {
                hits_.push_back(owner);
            }
        });
        if (claimed) {
            state_[segment] = SegmentShown;
            for (const std::uint32_t erase : hits_) {
                state_[erase] |= SegmentShown;
            }
        }
    }

    void ClaimWhiteFill(std::uint32_t segment, const TRect& rect) {
        state_[segment] = SegmentWhite;
        fills_.push_back({rect, segment});
    }

private:
    std::vector<std::uint8_t>& state_;
    PixelOwners& owners_;
    std::vector<FillClaim> fills_; // the white fills met so far, latest first
    std::vector<std::uint32_t> hits_;
};

// The pixels of segment j of `shape` inside the raster: visit(x, y).
template <class Visit>
void WalkSegment(const RecordedShape& shape, const TPoint* v, std::uint32_t j, int width,
                 int height, Visit&& visit) {
    switch (shape.kind) {
    case RecordedShape::Path:
        ForEachSegmentPixel(v[j].X, v[j].Y, v[j + 1].X, v[j + 1].Y, width, height, visit);
        return;
    case RecordedShape::Ellipse:
        ForEachEllipsePixel(v[0].X, v[0].Y, v[1].X, v[1].Y, width, height,
                            [&](std::int64_t x, std::int64_t y, bool) { visit(x, y); });
        return;
    case RecordedShape::Fill:
        for (std::int64_t y = std::max(v[0].Y, 0); y < std::min(v[1].Y, height); ++y) {
            for (std::int64_t x = std::max(v[0].X, 0); x < std::min(v[1].X, width); ++x) {
                visit(x, y);
            }
        }
        return;
    }
}

// A rectangle inside the raster that holds every pixel of segment j of
// `shape` there; empty if it has none.
TRect SegmentBounds(const RecordedShape& shape, const TPoint* v, std::uint32_t j, int width,
                    int height) {
    const TPoint a = shape.kind == RecordedShape::Path ? v[j] : v[0];
    const TPoint b = shape.kind == RecordedShape::Path ? v[j + 1] : v[1];
    // A path's segment reaches its end point, less one: the pixels of a box
    // reach one less than its right and bottom edges.
    const std::int64_t end = shape.kind == RecordedShape::Path ? 1 : 0;
    return TRect{
        static_cast<std::int32_t>(std::max<std::int64_t>(std::min(a.X, b.X), 0)),
        static_cast<std::int32_t>(std::max<std::int64_t>(std::min(a.Y, b.Y), 0)),
        static_cast<std::int32_t>(std::min<std::int64_t>(std::max(a.X, b.X) + end, width)),
        static_cast<std::int32_t>(std::min<std::int64_t>(std::max(a.Y, b.Y) + end, height))};
}

// A box of a few tiles, as the steps of a trace and the marks have, is noted
// and looked up as it stands; the pixels of a longer line are.
bool IsSmall(const TRect& bounds) {
    return bounds.Right - bounds.Left <= 64 && bounds.Bottom - bounds.Top <= 64;
}

// Before the pass, in each tile, the earliest segment not white painting
// there: a white segment that no earlier segment not white shares a tile with
// cannot be kept, and the pass need not claim its pixels, since only such
// segments ever ask who claimed a pixel.
// Returns the earliest of all, or None.
std::uint32_t NoteNotWhite(std::span<const RecordedShape> shapes, const TPoint* vertices, int width,
                           int height, PixelOwners& owners) {
    std::uint32_t earliest = PixelOwners::None;
    std::uint32_t segment = 0;
    for (const RecordedShape& shape : shapes) {
        if (shape.IsWhite()) {
            segment += shape.Segments();
            continue;
        }
        const TPoint* v = vertices + shape.first;
        for (std::uint32_t j = 0; j < shape.Segments(); ++j, ++segment) {
            const TRect bounds = SegmentBounds(shape, v, j, width, height);
            if (bounds.IsEmpty()) {
                continue;
            }
            earliest = std::min(earliest, segment);
            if (IsSmall(bounds) || shape.kind == RecordedShape::Fill) {
                owners.NoteNotWhite(bounds, segment);
            } else {
                WalkSegment(shape, v, j, width, height, [&](std::int64_t x, std::int64_t y) {
                    const std::int32_t px = static_cast<std::int32_t>(x);
                    const std::int32_t py = static_cast<std::int32_t>(y);
                    owners.NoteNotWhite(TRect{px, py, px + 1, py + 1}, segment);
                });
            }
        }
    }
    return earliest;
}

} // namespace

std::vector<std::uint8_t> ShownSegments(std::span<const RecordedShape> shapes,
                                        const TPoint* vertices, int width, int height,
                                        PixelOwners& owners) {
    std::uint32_t segment = 0;
    for (const RecordedShape& shape : shapes) {
        segment += shape.Segments();
    }
    std::vector<std::uint8_t> state(segment, 0);
    owners.Begin(width, height, segment);
    const std::uint32_t earliest = NoteNotWhite(shapes, vertices, width, height, owners);
    Pass pass(state, owners);
    const auto inside = [&](TPoint p) {
        return p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height;
    };
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        const std::uint32_t count = shape->Segments();
        segment -= count; // its first
        const bool white = shape->IsWhite();
        if (white && earliest >= segment + count) {
            continue; // drawn before anything else that shows
        }
        const TPoint* v = vertices + shape->first;
        for (std::uint32_t j = count; j-- > 0;) {
            const std::uint32_t at = segment + j;
            if (shape->kind == RecordedShape::Path && inside(v[j]) &&
                std::abs(std::int64_t{v[j + 1].X} - v[j].X) <= 1 &&
                std::abs(std::int64_t{v[j + 1].Y} - v[j].Y) <= 1) {
                // A step to a neighbour, or none, as most of a trace's are: its start pixel.
                if (v[j] == v[j + 1]) {
                    continue;
                }
                const TRect pixel{v[j].X, v[j].Y, v[j].X + 1, v[j].Y + 1};
                if (!white || owners.NotWhiteBefore(pixel, at)) {
                    pass.Claim(at, white, [&](auto visit) { visit(v[j].X, v[j].Y); });
                }
                continue;
            }
            const TRect bounds = SegmentBounds(*shape, v, j, width, height);
            if (bounds.IsEmpty() ||
                (white && IsSmall(bounds) && !owners.NotWhiteBefore(bounds, at))) {
                continue;
            }
            if (white && shape->kind == RecordedShape::Fill) {
                pass.ClaimWhiteFill(at, bounds);
            } else {
                pass.Claim(at, white,
                           [&](auto visit) { WalkSegment(*shape, v, j, width, height, visit); });
            }
        }
    }
    return state;
}
