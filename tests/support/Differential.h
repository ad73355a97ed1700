#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "curves/BasisPath.h"
#include "platform/Errors.h"
#include "tests/support/CoreFixture.h"

// What a computation gave: its value, or the kind of error it raised.
template <class Value> struct Outcome {
    std::optional<Value> value;
    std::string error;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class Value> Outcome<Value> OutcomeOf(const std::function<Value()>& compute) {
    try {
        return {compute(), ""};
    } catch (const Exception& error) {
        return {std::nullopt, typeid(error).name()};
    }
}

// The computation on the fast path, then on the reference.
template <class Value>
std::pair<Outcome<Value>, Outcome<Value>> BothPaths(const std::function<Value()>& compute) {
    Outcome<Value> fast = OutcomeOf(compute);
    UseBasisPath reference(BasisPath::Reference);
    return {fast, OutcomeOf(compute)};
}

// The calls a command made, with what their roundings dropped, up to the
// error that ended it, if any.
using Drawing = std::pair<std::vector<CanvasCall>, std::string>;

inline Drawing DrawingOf(TCanvas& canvas, const std::function<void()>& command) {
    CanvasRecorder recorder;
    recorder.withDropped = true;
    canvas.SetListener(&recorder);
    const Outcome<int> ended = OutcomeOf<int>([&] {
        command();
        return 0;
    });
    canvas.SetListener(nullptr);
    return {recorder.calls, ended.error};
}
