#include "script/SessionRecord.h"

#include <stdexcept>

namespace {

// Reads back what the record wrote, in the same order.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    std::uint8_t Byte() { return bytes_.at(at_++); }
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
    std::int64_t Signed() {
        const std::uint64_t zigzag = Number();
        return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
    }
    std::string Text(std::size_t length) {
        if (length > bytes_.size() - at_) {
            throw std::out_of_range("a session record's text runs past its end");
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return text;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

} // namespace

void SessionRecord::AddNumber(std::uint64_t number) {
    while (number >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(number | 0x80));
        number >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(number));
}

void SessionRecord::AddSigned(std::int64_t number) {
    // Zigzag: small steps either way are small numbers.
    AddNumber((static_cast<std::uint64_t>(number) << 1) ^ static_cast<std::uint64_t>(number >> 63));
}

void SessionRecord::Add(const HandlerCall& call) {
    bytes_.push_back(call.kind);
    switch (call.kind) {
    case HandlerCall::Move:
    case HandlerCall::Down:
    case HandlerCall::Up:
        AddSigned(std::int64_t{call.at.X} - last_.X);
        AddSigned(std::int64_t{call.at.Y} - last_.Y);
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
        AddNumber(static_cast<std::uint32_t>(call.at.X));
        AddNumber(static_cast<std::uint32_t>(call.at.Y));
        break;
    }
    ++calls_;
}

void SessionRecord::ForEach(const std::function<void(const FigureAction&)>& each) const {
    Reader reader(bytes_);
    TPoint last{0, 0};
    FigureAction action{};
    while (!reader.AtEnd()) {
        const auto kind = static_cast<HandlerCall::Kind>(reader.Byte());
        action.text.clear();
        switch (kind) {
        case HandlerCall::Move:
        case HandlerCall::Down:
        case HandlerCall::Up: {
            const std::int64_t x = last.X + reader.Signed();
            const std::int64_t y = last.Y + reader.Signed();
            last = TPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            action.kind = kind == HandlerCall::Move   ? FigureAction::Move
                          : kind == HandlerCall::Down ? FigureAction::Down
                                                      : FigureAction::Up;
            action.points = {last};
            break;
        }
        case HandlerCall::Press:
            action.kind = FigureAction::Press;
            action.command = static_cast<PanelCommand>(reader.Byte());
            break;
        case HandlerCall::Text:
            action.kind = FigureAction::Text;
            action.text = reader.Text(reader.Number());
            break;
        case HandlerCall::Size: {
            const auto width = static_cast<std::int32_t>(reader.Number());
            const auto height = static_cast<std::int32_t>(reader.Number());
            action.kind = FigureAction::Size;
            action.points = {TPoint{width, height}};
            break;
        }
        }
        each(action);
    }
}

std::string SessionRecord::Script(std::string_view heading) const {
    std::string script(heading);
    ForEach([&script](const FigureAction& action) {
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
        default:
            throw std::logic_error("a session record holds handler calls only");
        }
        script += '\n';
    });
    return script;
}
