// Run-time arithmetic: pixel rounding, stores to double, checked division
// and square root, and how an error ends a handler.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Arithmetic.h"
#include "platform/ErrorReporting.h"

namespace {

// One expected outcome: an extended value and the 32-bit pixel RoundToPixel must give for it.
struct RoundCase {
    Extended value;
    std::int32_t pixel;
};

TEST(RoundToPixel, NearestWithTiesToEvenAndLow32Bits) {
    // Halves round to even (2.5 gives 2, -4.5 gives -4). Values past 32 bits keep only their low
    // 32 bits: 2^32 + 5 gives 5, and 2^63 - 1, whose low 32 bits are all ones, gives -1.
    const RoundCase cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {-4.5L, -4},
        {-0.5L, 0},
        {0.49999999999999994L, 0},
        {199.50000000000003L, 200},
        {-199500.0L, -199500},
        {2147483647.0L, 2147483647},
        {2147483648.0L, -2147483647 - 1}, // 2^31 wraps to -2^31
        {4294967301.0L, 5},               // 2^32 + 5
        {-4294967296.0L, 0},              // -2^32
        {1.0e17L + 7, static_cast<std::int32_t>(static_cast<std::uint32_t>(100000000000000007ULL))},
        {-9223372036854775808.0L, 0}, // -2^63, the lowest 64-bit value
        {9223372036854775807.0L, -1}, // 2^63 - 1
    };
    for (const RoundCase& c : cases) {
        // The trace prints the value as a double, so a failing case names itself in the output.
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(RoundToPixel(c.value), c.pixel);
    }
}

TEST(RoundToPixel, OutsideTheSigned64BitRangeIsAnInvalidOperation) {
    // Each value lies outside the signed 64-bit range or is not a number, so it must raise rather
    // than wrap like the cases above.
    const Extended outside[] = {9223372036854775808.0L, -9223372036854777856.0L, 1.0e19L,
                                std::numeric_limits<Extended>::infinity(),
                                std::numeric_limits<Extended>::quiet_NaN()};
    for (const Extended value : outside) {
        SCOPED_TRACE(static_cast<double>(value));
        EXPECT_THROW(RoundToPixel(value), EInvalidOp);
    }
}

TEST(ToDouble, RoundsToNearestAndOverflowsBeyondTheDoubleRange) {
    // 1 + 2^-53 is exactly halfway between 1 and the next double, 1 + 2^-52, so the tie goes to
    // the even 1.0. The extra 2^-60 in the next line puts it past halfway, so it rounds up.
    EXPECT_EQ(ToDouble(1.0L + 0x1p-53L), 1.0); // tie goes to even
    EXPECT_EQ(ToDouble(1.0L + 0x1p-53L + 0x1p-60L), 1.0 + 0x1p-52);
    EXPECT_EQ(ToDouble(static_cast<Extended>(DBL_MAX)), DBL_MAX);
    // Twice DBL_MAX still fits in Extended, so the overflow comes from the store to double alone.
    EXPECT_THROW(ToDouble(static_cast<Extended>(DBL_MAX) * 2), EOverflow);
    EXPECT_THROW(ToDouble(-1.0e309L), EOverflow);
    EXPECT_EQ(ToDouble(1.0e-400L), 0.0); // underflow raises nothing
}

TEST(Divide, ZeroDivisorRaisesByTheKindOfNumerator) {
    EXPECT_EQ(Divide(1, 4), 0.25L);
    EXPECT_THROW(Divide(1, 0), EZeroDivide);
    EXPECT_THROW(Divide(-3, 0), EZeroDivide);
    // The sign of a nonzero numerator does not matter, but 0 / 0 is an invalid operation rather
    // than a division by zero.
    EXPECT_THROW(Divide(0, 0), EInvalidOp);
}

TEST(SquareRoot, OfANegativeNumberIsAnInvalidOperation) {
    EXPECT_EQ(SquareRoot(2500), 50);
    EXPECT_EQ(SquareRoot(0), 0);
    EXPECT_THROW(SquareRoot(-1), EInvalidOp);
}

TEST(ErrorMessages, AreTheRunTimesWithAFullStop) {
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation.");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero.");
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow.");
}

TEST(RunHandler, AnErrorEndsTheHandlerThereAndShowsItsMessage) {
    std::vector<std::string> shown;
    SetErrorBox([&](const std::string& message) { shown.push_back(message); });
    std::vector<int> steps;
    // Step 2 must never run: the error ends this handler at the division. The second handler still
    // running shows that the error did not escape the first.
    RunHandler([&] {
        steps.push_back(1);
        Divide(1, 0);
        steps.push_back(2);
    });
    RunHandler([&] { steps.push_back(3); });
    // Clearing the box stops it from pushing into `shown` after the test returns.
    SetErrorBox(nullptr);
    EXPECT_EQ(steps, (std::vector<int>{1, 3}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Floating point division by zero."}));
}

// Only the arithmetic errors are the figure's: anything else leaves the
// handler for its caller to stop what it is part of; the window's event
// shows it in the same box and goes on.
TEST(RunHandler, LetsAnyOtherErrorOutAndTheWindowsEventShowsIt) {
    // leavesTheHandler says whether RunHandler lets the error out; shown is the one message the
    // window's event must display.
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool leavesTheHandler;
        const char* shown;
    };
    const Case cases[] = {
        {"an arithmetic error", [] { throw EOverflow(); }, false, "Floating point overflow."},
        {"out of memory", [] { throw std::bad_alloc(); }, true, "Out of memory."},
        {"a standard error", [] { throw std::length_error("too long"); }, true, "too long"},
        {"a conversion error", [] { throw EConvertError("'x' is not a valid integer value"); },
         true, "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        SetErrorBox([&](const std::string& message) { shown.push_back(message); });
        bool left = false;
        try {
            RunHandler(c.raise);
        } catch (...) {
            left = true;
        }
        EXPECT_EQ(left, c.leavesTheHandler);
        // An escaping error shows nothing at this level; an arithmetic one shows exactly one
        // message.
        EXPECT_EQ(shown.size(), c.leavesTheHandler ? 0u : 1u);
        // Cleared so that only the window event's message is compared next.
        shown.clear();
        RunWindowEvent([&] { RunHandler(c.raise); });
        EXPECT_EQ(shown, (std::vector<std::string>{c.shown}));
        SetErrorBox(nullptr);
    }
}

} // namespace
