// The random event generator: its choices, gestures and the texts it types.
#include "tests/support/random_events/Generator.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "editing/PointGrab.h"
#include "model/ControlPointTable.h"
#include "platform/Geometry.h"

namespace {

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// Coordinates at the ends of 16 and 32 bits and around zero.
const std::vector<std::int32_t> Extremes = {Lowest,  Lowest + 1,  Lowest + 2,  -(1 << 30), -65536,
                                            -32768,  -1,          0,           32767,      65535,
                                            1 << 30, Highest - 2, Highest - 1, Highest};

// How far beside a point a press lands: on it, on the edge of the pixels
// that grab it, or just outside.
const int JitterOffsets[] = {0, 1, -1, 2, -2};

const RandomEvent::Kind LoneMouseKinds[] = {RandomEvent::Press, RandomEvent::Release,
                                            RandomEvent::DoubleClickPress, RandomEvent::Move};

// The buttons PanelCommand() clicks, in the order of its weights.
const PanelButton Commands[] = {PanelButton::ControlPolygon, PanelButton::ClearAll,
                                PanelButton::ClearLastPoint, PanelButton::BezierCurve,
                                PanelButton::ConvexHull,     PanelButton::Discriminant,
                                PanelButton::SubCurves,      PanelButton::Loops};

const std::vector<std::string> FieldCharacters = {
    // What numbers are made of, in decimal and hexadecimal.
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "+", " ", "$", "x", "X", "a", "F", "f",
    // And what they are not made of.
    "\t", "\u00e9", "\u0663", "\uff14", "\u00b2", "\U0001F600"};

const std::vector<std::string> HexPrefixes = {"$", "x", "X", "0x", "0X"};
const char HexDigits[] = "0123456789abcdefABCDEF";
const std::vector<std::string> NumberPads = {"+", "0", "00", " ", "  "};

const std::vector<std::string> AdversarialTexts = [] {
    std::vector<std::string> all = {
        // Signs, spaces and zeros.
        "", "-", "+", " ", "   ", " 4", "4 ", "  -3", "- 3", "+-3", "--3", "-0", "+0", "+5", "007",
        // The ends of 32 bits and beyond.
        "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
        "4294967298",
        // Hexadecimal forms, good and bad.
        "$1F", "$1f", "0x10", "0X10", "x7", "X7", "$", "0x", "x", "$FFFFFFFF", "$80000000",
        "$7FFFFFFF", "$100000000", "$000000001F", "0x-1", "$-1", "$ 4", "0x7fffffff",
        // Other characters: no digits as StrToInt reads them.
        "1e3", "3.0", "3,0", "12abc", "abc12", "4\t", "\t4", "\u0663", "\uff14", "4\u00b2",
        "\u00e9", "\U0001F600", "\u00a04", "4\n5"};
    all.push_back(std::string("4\0", 2));
    // Long texts; the first and the last are longer than the 32767
    // characters Qt's line edits hold unless told otherwise.
    all.push_back(std::string(40000, '9'));
    all.push_back(std::string(5000, '0') + "5");
    all.push_back("-" + std::string(3000, '0') + "3");
    all.push_back("$" + std::string(100, '0') + "A");
    all.push_back(std::string(1000, ' ') + "6");
    all.push_back("6" + std::string(1000, ' '));
    all.push_back(std::string(33000, '1'));
    return all;
}();

// The generator keeps a rough belief of where the points are, only to aim
// presses at them; the test checks the window against the real table.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    std::vector<RandomEvent> Generate(std::size_t count) {
        while (events_.size() < count) {
            Step();
        }
        events_.resize(count);
        return events_;
    }

private:
    // --- Choices ---------------------------------------------------------

    std::uint64_t Next() { return random_(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    std::int32_t Between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(Next() % span));
    }
    // The index of a weight, each chosen in proportion to its weight.
    int Pick(std::initializer_list<int> weights) {
        int total = 0;
        for (int weight : weights) {
            total += weight;
        }
        int roll = Below(total);
        int index = 0;
        for (int weight : weights) {
            if (roll < weight) {
                return index;
            }
            roll -= weight;
            ++index;
        }
        return index - 1;
    }
    template <class T> const T& OneOf(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
    }

    MouseButton AnyButton() {
        switch (Pick({6, 2, 2})) {
        case 0:
            return MouseButton::Left;
        case 1:
            return MouseButton::Right;
        default:
            return MouseButton::Middle;
        }
    }

    std::int32_t Extreme() { return OneOf(Extremes); }

    // Mostly on the drawing area; also at the points, on the panel, just
    // outside the window, and far away up to the limits of 32 bits.
    TPoint Position() {
        switch (Pick({50, 20, 12, 7, 6, 5})) {
        case 0:
            return {Between(0, 630), Between(0, 434)};
        case 1:
            return NearAPoint();
        case 2:
            return {Between(-6, 764), Between(-6, 441)};
        case 3:
            return {Between(-100000, 100000), Between(-100000, 100000)};
        case 4:
            return {Between(Lowest, Highest), Between(Lowest, Highest)};
        default:
            return {OneIn(2) ? Extreme() : Between(-5, 640), Extreme()};
        }
    }

    // On a believed point, or one or two pixels beside it: the edge of the
    // three by three pixels that grab it.
    TPoint NearAPoint() {
        if (believed_.empty()) {
            return {Between(0, 630), Between(0, 434)};
        }
        const TPoint point = OneOf(believed_);
        auto jitter = [this] { return JitterOffsets[Pick({6, 3, 3, 1, 1})]; };
        return {Wrap32(std::int64_t{point.X} + jitter()), Wrap32(std::int64_t{point.Y} + jitter())};
    }

    // --- The belief ------------------------------------------------------

    void BelievePress(TPoint at) {
        held_ = -1;
        for (std::size_t i = 0; i < believed_.size(); ++i) {
            if (WithinGrabOf(believed_[i], at.X, at.Y)) {
                held_ = static_cast<int>(i);
                return;
            }
        }
    }
    void BelieveRelease(TPoint at) {
        if (held_ < 0 && believed_.size() < MaxClickedPoints) {
            believed_.push_back(at);
        }
        held_ = -1;
    }
    void BelieveMove(TPoint at) {
        if (held_ >= 0 && held_ < static_cast<int>(believed_.size())) {
            believed_[static_cast<std::size_t>(held_)] = at;
        }
    }

    // --- Events ----------------------------------------------------------

    void Mouse(RandomEvent::Kind kind, MouseButton button, TPoint at) {
        RandomEvent event;
        event.kind = kind;
        event.button = button;
        event.x = at.X;
        event.y = at.Y;
        events_.push_back(event);
        if (kind == RandomEvent::Press || kind == RandomEvent::DoubleClickPress) {
            BelievePress(at);
        } else if (kind == RandomEvent::Release) {
            BelieveRelease(at);
        } else {
            BelieveMove(at);
        }
    }

    void ClickPanel(PanelButton button) {
        RandomEvent event;
        event.kind = RandomEvent::Click;
        event.panelButton = button;
        events_.push_back(event);
        switch (button) {
        case PanelButton::ClearAll:
            believed_.clear();
            break;
        case PanelButton::ClearLastPoint:
            if (!believed_.empty()) {
                believed_.pop_back();
            }
            break;
        case PanelButton::ClosePolygon:
            if (believed_.size() < MaxControlPoints) {
                believed_.push_back(believed_.empty() ? TPoint{} : believed_.front());
            }
            break;
        default:
            break;
        }
    }

    void Field(RandomEvent::Kind kind, std::string text = {}) {
        RandomEvent event;
        event.kind = kind;
        event.text = std::move(text);
        events_.push_back(event);
    }

    // --- Gestures --------------------------------------------------------

    void Step() {
        if (OneIn(2500)) {
            StartClimb();
        }
        if (closesLeft_ > 0 && !OneIn(6)) {
            ClickPanel(PanelButton::ClosePolygon);
            --closesLeft_;
            return;
        }
        switch (Pick({40, 14, 6, 8, 10, 14, 3, 7, 3})) {
        case 0:
            Click(AnyButton(), OneIn(3) ? NearAPoint() : Position());
            break;
        case 1:
            Drag();
            break;
        case 2:
            DoubleClick();
            break;
        case 3:
            LoneMouseEvent();
            break;
        case 4:
            FreeMoves();
            break;
        case 5:
            PanelCommand();
            break;
        case 6:
            for (int k = 1 + Below(4); k > 0; --k) {
                ClickPanel(PanelButton::ClosePolygon);
            }
            break;
        case 7:
            FieldEdit();
            break;
        default:
            events_.push_back(RandomEvent{});
            break;
        }
    }

    // Half of the climbs end pressing "Close polygon" on a full table; the
    // others stop anywhere, most of them about 100 and 171 points, where
    // limits lie.
    void StartClimb() {
        int target = 0;
        switch (Pick({5, 2, 2, 1})) {
        case 0:
            target = MaxControlPoints + 1 + Below(5);
            break;
        case 1:
            target = Between(97, 104);
            break;
        case 2:
            target = Between(169, 175);
            break;
        default:
            target = Between(8, MaxControlPoints);
            break;
        }
        closesLeft_ = std::max(target - static_cast<int>(believed_.size()), 0);
    }

    void Click(MouseButton button, TPoint at) {
        Mouse(RandomEvent::Press, button, at);
        Mouse(RandomEvent::Release, button, at);
    }

    void DoubleClick() {
        const MouseButton button = AnyButton();
        const TPoint at = OneIn(2) ? NearAPoint() : Position();
        Click(button, at);
        Mouse(RandomEvent::DoubleClickPress, button, at);
        Mouse(RandomEvent::Release, button, at);
    }

    // A press, mostly on a point, a walk of moves and a release, which now
    // and then comes with another button or never comes.
    void Drag() {
        const MouseButton button = AnyButton();
        TPoint at = OneIn(5) ? Position() : NearAPoint();
        Mouse(RandomEvent::Press, button, at);
        for (int moves = 1 + Below(12); moves > 0; --moves) {
            at = OneIn(5) ? Position()
                          : TPoint{Wrap32(std::int64_t{at.X} + Between(-40, 40)),
                                   Wrap32(std::int64_t{at.Y} + Between(-40, 40))};
            Mouse(RandomEvent::Move, button, at);
        }
        switch (Pick({16, 2, 1, 1})) {
        case 0:
            Mouse(RandomEvent::Release, button, at);
            break;
        case 1:
            Mouse(RandomEvent::Release, button, Position());
            break;
        case 2:
            Mouse(RandomEvent::Release, AnyButton(), at);
            break;
        default:
            break;
        }
    }

    void LoneMouseEvent() {
        const RandomEvent::Kind kind = LoneMouseKinds[Pick({3, 3, 1, 3})];
        Mouse(kind, kind == RandomEvent::Move && OneIn(2) ? MouseButton::None : AnyButton(),
              Position());
    }

    void FreeMoves() {
        for (int moves = 1 + Below(6); moves > 0; --moves) {
            Mouse(RandomEvent::Move, MouseButton::None, Position());
        }
    }

    // Any of the nine buttons but "Close polygon", which has bursts of its
    // own. The expensive commands are rarer than the mouse and the others.
    void PanelCommand() { ClickPanel(Commands[Pick({3, 1, 3, 2, 3, 2, 2, 2})]); }

    void FieldEdit() {
        switch (Pick({13, 5, 2})) {
        case 0:
            Field(RandomEvent::SetFieldText, FieldText());
            break;
        case 1:
            Field(RandomEvent::TypeIntoField, OneOf(FieldCharacters));
            break;
        default:
            Field(RandomEvent::BackspaceInField);
            break;
        }
    }

    // --- Texts of the index field ----------------------------------------

    std::string HexText() {
        std::string text = OneOf(HexPrefixes);
        for (int k = Below(11); k > 0; --k) {
            text += HexDigits[Below(22)];
        }
        return text;
    }

    std::string GarbageText() {
        std::string text;
        for (int k = Below(13); k > 0; --k) {
            text += OneOf(FieldCharacters);
        }
        return text;
    }

    std::string FieldText() {
        switch (Pick({30, 10, 6, 25, 10, 10, 10})) {
        case 0:
            return std::to_string(Between(-10, 10));
        case 1:
            return std::to_string(Between(-300, 300));
        case 2: {
            const std::string number = std::to_string(Between(0, 12));
            return OneIn(4) ? number + " " : OneOf(NumberPads) + number;
        }
        case 3:
            return OneOf(AdversarialTexts);
        case 4:
            return std::to_string(Between(Lowest, Highest));
        case 5:
            return HexText();
        default:
            return GarbageText();
        }
    }

    std::mt19937_64 random_;
    std::vector<RandomEvent> events_;
    std::vector<TPoint> believed_; // where the points are thought to be, in slot order
    int held_ = -1;                // the believed index of the held point, -1: none
    int closesLeft_ = 0;           // presses of "Close polygon" left in a climb
};

} // namespace

std::vector<RandomEvent> GenerateRandomEvents(std::uint64_t seed, std::size_t count) {
    return Generator(seed).Generate(count);
}
