// The window's record of a session: a million moves of slow drags, a pixel
// a move as a hand makes them, and the memory the record holds for them.
#include <benchmark/benchmark.h>

#include "script/SessionRecord.h"

namespace {

void BM_SessionRecordMillionMoves(benchmark::State& state) {
    constexpr int Moves = 1'000'000;
    std::size_t bytes = 0;
    for (auto _ : state) {
        SessionRecord record;
        record.Add(HandlerCall::AreaSize(631, 435));
        for (int move = 0; move < Moves; ++move) {
            if (move % 1000 == 0) {
                record.Add(HandlerCall::Pointer(HandlerCall::Down, {300, 200}));
            }
            // Back and forth across the drawing area, a pixel a move.
            const int along = move % 1200;
            record.Add(HandlerCall::Pointer(
                HandlerCall::Move, {along < 600 ? along : 1200 - along, 200 + (move / 1000) % 50}));
            if (move % 1000 == 999) {
                record.Add(HandlerCall::Pointer(HandlerCall::Up, {300, 200}));
            }
        }
        bytes = record.Bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20); // goal: at most 32
    state.counters["move"] = benchmark::Counter(
        Moves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_SessionRecordMillionMoves)->Unit(benchmark::kMillisecond);
