/*
 * Encodes handler calls into one byte vector and decodes them back. Add writes a kind byte and
 * then that kind's payload: pointer positions as zigzag steps from the last pointer call, other
 * numbers as seven-bit groups, and text as a length followed by its bytes. ForEachCall reads the
 * span between two Marks with the Reader below. A Mark carries the pointer position at its byte,
 * so decoding can start mid-record and Truncate can resume encoding from it. ForEach turns the
 * decoded calls into script actions, and Script writes those as text lines.
 */
#include "script/SessionRecord.h"

#include <stdexcept>

namespace {

// Reads back what the record wrote, in the same order.
class Reader {
public:
    // Reads the bytes in [from, to) only; `bytes` is held by reference, so the vector must not
    // change while a Reader lives.
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to)
        : bytes_(bytes), at_(from), end_(to) {}

    bool AtEnd() const { return at_ == end_; }
    std::uint8_t Byte() {
        // A call that ends mid-payload throws here rather than reading into the next span or past
        // the vector.
        if (at_ == end_) {
            throw std::out_of_range("a session record's call runs past its end");
        }
        return bytes_[at_++];
    }
    // Seven bits a byte, lowest group first, with a set top bit meaning more follows: bytes 0xAC
    // 0x02 give 0x2C + (2 << 7) = 300.
    std::uint64_t Number() {
        std::uint64_t number = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = Byte();
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) {
                return number;
            }
        }
    }
    // Undoes AddSigned's zigzag: 1 gives 0 ^ -1 = -1, 2 gives 1 ^ 0 = 1, and 3 gives 1 ^ -1 = -2.
    std::int64_t Signed() {
        const std::uint64_t zigzag = Number();
        return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
    }
    std::string Text(std::size_t length) {
        // The length is checked against what remains, so a huge length cannot wrap at_ + length.
        if (length > end_ - at_) {
            throw std::out_of_range("a session record's text runs past its end");
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return text;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
    std::size_t end_;
};

} // namespace

// Writes the low seven bits with the continue bit while more remain: 300 is written as 0xAC (0x2C
// | 0x80), then 0x02.
void SessionRecord::AddNumber(std::uint64_t number) {
    while (number >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(number | 0x80));
        number >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(number));
}

// Maps n to 2n for n >= 0 and to -2n - 1 below zero, so -1 becomes 1, 1 becomes 2 and -2 becomes
// 3; the arithmetic shift by 63 gives all ones for a negative number and zero otherwise.
void SessionRecord::AddSigned(std::int64_t number) {
    // Zigzag: small steps either way are small numbers.
    AddNumber((static_cast<std::uint64_t>(number) << 1) ^ static_cast<std::uint64_t>(number >> 63));
}

void SessionRecord::Add(const HandlerCall& call) {
    // The kind byte comes first; ForEachCall switches on it to know which payload follows.
    bytes_.push_back(call.kind);
    switch (call.kind) {
    case HandlerCall::Move:
    case HandlerCall::Down:
    case HandlerCall::Up:
        // Widened to 64 bits so the difference of two 32-bit coordinates cannot overflow: a move
        // to (103, 48) after last_ (100, 50) writes steps 3 and -2, the bytes 6 and 3.
        AddSigned(std::int64_t{call.at.X} - last_.X);
        AddSigned(std::int64_t{call.at.Y} - last_.Y);
        // Only pointer calls move last_, so a press, text or size between two moves leaves the
        // next move measured from the earlier one.
        last_ = call.at;
        break;
    case HandlerCall::Press:
        bytes_.push_back(static_cast<std::uint8_t>(call.command));
        break;
    case HandlerCall::Text:
        AddNumber(call.text.size());
        bytes_.insert(bytes_.end(), call.text.begin(), call.text.end());
        break;
    case HandlerCall::Size:
        // Passing through uint32 puts any int32, negative ones included, in at most five bytes,
        // and ForEachCall's cast back to int32 restores it.
        AddNumber(static_cast<std::uint32_t>(call.at.X));
        AddNumber(static_cast<std::uint32_t>(call.at.Y));
        break;
    }
    ++calls_;
}

void SessionRecord::ForEachCall(Mark from, Mark to,
                                const std::function<void(const HandlerCall&)>& each) const {
    // `from` must be a Mark of this record, so that it falls on a call boundary and its `last` is
    // the position the following steps are measured from.
    Reader reader(bytes_, from.byte, to.byte);
    TPoint last = from.last;
    // The FieldText view points into this string, so it is valid only during `each`; the next text
    // call overwrites it.
    std::string text;
    while (!reader.AtEnd()) {
        const auto kind = static_cast<HandlerCall::Kind>(reader.Byte());
        switch (kind) {
        case HandlerCall::Move:
        case HandlerCall::Down:
        case HandlerCall::Up: {
            const std::int64_t x = last.X + reader.Signed();
            const std::int64_t y = last.Y + reader.Signed();
            last = TPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            each(HandlerCall::Pointer(kind, last));
            break;
        }
        case HandlerCall::Press:
            each(HandlerCall::Button(static_cast<PanelCommand>(reader.Byte())));
            break;
        case HandlerCall::Text:
            text = reader.Text(reader.Number());
            each(HandlerCall::FieldText(text));
            break;
        case HandlerCall::Size: {
            const auto width = static_cast<std::int32_t>(reader.Number());
            const auto height = static_cast<std::int32_t>(reader.Number());
            each(HandlerCall::AreaSize(width, height));
            break;
        }
        }
    }
}

// last_ is reset along with the bytes, so the next pointer call is measured from the position at
// `at`, as the dropped calls were.
void SessionRecord::Truncate(Mark at) {
    bytes_.resize(at.byte);
    calls_ = at.calls;
    last_ = at.last;
}

void SessionRecord::ForEach(const std::function<void(const FigureAction&)>& each) const {
    // One action is reused for every call, and its line stays 0; text and points are cleared each
    // time so the previous call's values do not carry over.
    FigureAction action{};
    ForEachCall({}, End(), [&](const HandlerCall& call) {
        action.text.clear();
        action.points.clear();
        switch (call.kind) {
        case HandlerCall::Move:
            action.kind = FigureAction::Move;
            break;
        case HandlerCall::Down:
            action.kind = FigureAction::Down;
            break;
        case HandlerCall::Up:
            action.kind = FigureAction::Up;
            break;
        case HandlerCall::Press:
            action.kind = FigureAction::Press;
            action.command = call.command;
            break;
        case HandlerCall::Text:
            action.kind = FigureAction::Text;
            action.text = call.text;
            break;
        case HandlerCall::Size:
            action.kind = FigureAction::Size;
            break;
        }
        // Pointer calls get their position as the single point, and a Size gets its width and
        // height as X and Y; Press and Text carry none.
        if (call.kind != HandlerCall::Press && call.kind != HandlerCall::Text) {
            action.points = {call.at};
        }
        each(action);
    });
}

std::string SessionRecord::Script(std::string_view heading) const {
    // The heading is copied as given; each call then adds one line ending in a line feed.
    std::string script(heading);
    ForEach([&script](const FigureAction& action) {
        // Reads the first point, which ForEach fills for every kind except Press and Text, the
        // only cases that don't call this.
        const auto point = [&] {
            return std::to_string(action.points[0].X) + " " + std::to_string(action.points[0].Y);
        };
        switch (action.kind) {
        case FigureAction::Move:
            script += "move " + point();
            break;
        case FigureAction::Down:
            script += "down " + point();
            break;
        case FigureAction::Up:
            script += "up " + point();
            break;
        case FigureAction::Press:
            script += "press " + std::string(Caption(action.command));
            break;
        case FigureAction::Text:
            script += "text " + ScriptText(action.text);
            break;
        case FigureAction::Size:
            script += "size " + point();
            break;
        // ForEach maps each call to one of the six kinds above.
        default:
            throw std::logic_error("a session record holds handler calls only");
        }
        script += '\n';
    });
    return script;
}
