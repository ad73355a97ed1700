/*
 * Runs handler calls without a window while keeping the session history as the window would. Do
 * records each call, runs it on the player, then reports its duration; the constructor begins the
 * history first.
 */
#include "tests/support/HeadlessWindow.h"

#include <chrono>

HeadlessWindow::HeadlessWindow(std::int64_t checkpointEvery, std::size_t checkpointBytes)
    : history(*this, checkpointEvery, checkpointBytes) {
    history.Begin();
}

void HeadlessWindow::Do(const HandlerCall& call) {
    history.Add(call);
    const auto start = std::chrono::steady_clock::now();
    player.Call(call);
    // The time recorded covers only the player's run, not the recording step.
    history.Spent(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count());
}

void HeadlessWindow::Click(TPoint at) {
    Do(HandlerCall::Pointer(HandlerCall::Down, at));
    Do(HandlerCall::Pointer(HandlerCall::Up, at));
}
