// A canvas listener that keeps every drawing call.
#include "tests/support/CanvasRecorder.h"

#include <ostream>

// names is indexed by Kind, so it must keep the enum's order; the output reads like LineTo((3, 4)
// dropping (...)).
std::ostream& operator<<(std::ostream& out, const CanvasCall& call) {
    static const char* const names[] = {"MoveTo", "LineTo", "Polyline", "Ellipse", "FillRect"};
    out << names[call.kind] << '(';
    for (std::size_t i = 0; i < call.points.size(); ++i) {
        out << (i ? ", " : "") << '(' << call.points[i].X << ", " << call.points[i].Y << ')';
    }
    for (const PixelFraction& dropped : call.dropped) {
        out << " dropping (" << dropped.X << ", " << dropped.Y << ')';
    }
    return out << ')';
}

void CanvasRecorder::OnMoveTo(TPoint to, PixelFraction dropped) {
    // The fraction is stored only when withDropped is set, so calls compare equal whether or not
    // the listener got one.
    calls.push_back({CanvasCall::MoveTo, {to}});
    if (withDropped) {
        calls.back().dropped = {dropped};
    }
}
// A run of LineTo's is kept as the LineTo's it stands for.
void CanvasRecorder::OnLinesTo(TPoint, PixelFraction, const TPoint* points,
                               const PixelFraction* dropped, int count) {
    // The run's starting point and its fraction are not kept; each point becomes its own LineTo. A
    // null dropped array gives each one a default PixelFraction.
    for (int i = 0; i < count; ++i) {
        calls.push_back({CanvasCall::LineTo, {points[i]}});
        if (withDropped) {
            calls.back().dropped = {dropped ? dropped[i] : PixelFraction{}};
        }
    }
}
void CanvasRecorder::OnPolyline(const TPoint* points, int count) {
    calls.push_back({CanvasCall::Polyline, std::vector<TPoint>(points, points + count)});
}
void CanvasRecorder::OnEllipse(const TRect& box) {
    // Both shapes are kept as two points, top-left then bottom-right.
    calls.push_back({CanvasCall::Ellipse, {{box.Left, box.Top}, {box.Right, box.Bottom}}});
}
void CanvasRecorder::OnFillRect(const TRect& rect) {
    calls.push_back({CanvasCall::FillRect, {{rect.Left, rect.Top}, {rect.Right, rect.Bottom}}});
}
int CanvasRecorder::Count(CanvasCall::Kind kind) const {
    int count = 0;
    for (const CanvasCall& call : calls) {
        // The comparison adds 1 or 0.
        count += call.kind == kind;
    }
    return count;
}
