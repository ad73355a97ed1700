// The panel buttons by the controls table, and the words a report uses for an event.
#include "tests/support/random_events/Events.h"

#include <ostream>
#include <sstream>

#include "commands/PanelControls.h"

// The object name under which the player looks the button up in the window, taken from the panel's
// controls table entry for that command.
const char* ObjectName(PanelButton button) {
    return ButtonOf(button).objectName;
}

bool WithinGrabOf(TPoint point, std::int32_t x, std::int32_t y) {
    // The differences are taken in 64 bits so that extreme coordinates cannot overflow: a point at
    // X = -2147483648 and a press at x = 2147483647 give dx = 4294967295, which is no grab.
    const std::int64_t dx = std::int64_t{x} - point.X;
    const std::int64_t dy = std::int64_t{y} - point.Y;
    return -1 <= dx && dx <= 1 && -1 <= dy && dy <= 1;
}

// Builds pieces joined by " + ". Runs shorter than 8 go into the current quoted literal, and
// longer runs become counted pieces; "ab" followed by ten z's reads "ab" + 10 x "z".
std::string Quoted(const std::string& text) {
    constexpr std::size_t shortestCountedRun = 8;
    std::string out;
    std::string literal;
    auto append = [&out](const std::string& piece) { out += (out.empty() ? "" : " + ") + piece; };
    auto flushLiteral = [&] {
        if (!literal.empty()) {
            append('"' + literal + '"');
            literal.clear();
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        std::size_t run = 1;
        while (at + run < text.size() && text[at + run] == c) {
            ++run;
        }
        const auto byte = static_cast<unsigned char>(c);
        std::string shown(1, c);
        // Control bytes and DEL are shown as two hex digits: a tab reads \x09 and a NUL reads
        // \x00.
        if (byte < 0x20 || byte == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            shown = {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        } else if (c == '"' || c == '\\') {
            shown = {'\\', c};
        }
        // Bytes from 0x80 up are never counted, so the bytes of a multi-byte character stay
        // together in the literal.
        if (run >= shortestCountedRun && byte < 0x80) {
            flushLiteral();
            append(std::to_string(run) + " x \"" + shown + '"');
        } else {
            for (std::size_t k = 0; k < run; ++k) {
                literal += shown;
            }
        }
        at += run;
    }
    flushLiteral();
    // An empty text still shows as a pair of quotes rather than as nothing.
    return out.empty() ? "\"\"" : out;
}

namespace {

const char* ButtonName(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return "left";
    case MouseButton::Right:
        return "right";
    case MouseButton::Middle:
        return "middle";
    case MouseButton::None:
        break;
    }
    return "no button";
}

} // namespace

std::string Describe(const RandomEvent& event) {
    const std::string at = " at (" + std::to_string(event.x) + ", " + std::to_string(event.y) + ")";
    switch (event.kind) {
    case RandomEvent::Press:
        return std::string("press ") + ButtonName(event.button) + at;
    case RandomEvent::DoubleClickPress:
        return std::string("double-click press ") + ButtonName(event.button) + at;
    case RandomEvent::Release:
        return std::string("release ") + ButtonName(event.button) + at;
    case RandomEvent::Move:
        return "move" + at +
               (event.button == MouseButton::None
                    ? ""
                    : std::string(" holding ") + ButtonName(event.button));
    case RandomEvent::Click:
        return "click \"" + std::string(Caption(event.panelButton)) + "\"";
    case RandomEvent::SetFieldText:
        return "set the index field to " + Quoted(event.text);
    case RandomEvent::TypeIntoField:
        return "type " + Quoted(event.text) + " at the end of the index field";
    case RandomEvent::BackspaceInField:
        return "backspace at the end of the index field";
    case RandomEvent::Repaint:
        break;
    }
    return "the window system repaints";
}

std::ostream& operator<<(std::ostream& out, const RandomEvent& event) {
    return out << Describe(event);
}

// With 100 events and atMost 20, events 1 to 5 are listed, a line notes the 80 skipped events, and
// events 86 to 100 follow, still numbered as in the whole sequence.
std::string Listed(const std::vector<RandomEvent>& events, std::size_t atMost) {
    std::ostringstream out;
    const std::size_t head = atMost / 4;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events.size() > atMost && i == head) {
            const std::size_t skipped = events.size() - atMost;
            out << "  ... " << skipped << " events not listed ...\n";
            // One less than the skip, because the loop's ++i adds the last one.
            i += skipped - 1;
            continue;
        }
        out << "  " << i + 1 << ". " << events[i] << '\n';
    }
    return out.str();
}
