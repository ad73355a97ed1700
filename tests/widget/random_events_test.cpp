// A long seeded random sequence of presses, moves, releases, panel buttons
// and edits of the index field through the real window, with the table's
// rules checked after every event. A failure is shrunk to a short sequence
// from a fresh window and printed as a list of events.
//
// MAROVEL_RANDOM_SEED and MAROVEL_RANDOM_EVENTS choose the seed and the
// length; the first n events of a seed are the same for any length, so a
// prefix is replayed by asking for n events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "platform/Errors.h"
#include "tests/support/FormFixture.h"
#include "tests/support/PixelPicture.h"
#include "tests/support/RandomEvents.h"
#include "tests/support/RandomEventsChecks.h"
#include "tests/support/RandomEventsGenerator.h"
#include "tests/support/RandomEventsShrink.h"

namespace {

constexpr std::uint64_t DefaultSeed = 271828;
constexpr std::uint64_t DefaultEvents = 200000;
constexpr std::size_t ShrinkEventsToPlay = 2000000; // about a minute, more under sanitizers
constexpr std::size_t ListedEventsAtMost = 400;

std::optional<std::uint64_t> FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (*end != '\0' || *text == '-') {
        return std::nullopt;
    }
    return value;
}

std::string ReplayCommand(std::uint64_t seed, std::size_t events) {
    return "MAROVEL_RANDOM_SEED=" + std::to_string(seed) +
           " MAROVEL_RANDOM_EVENTS=" + std::to_string(events) +
           " tests/random_events_test (in the build directory)";
}

// The run of the seed in progress, for a report when the process dies in
// an event (a sanitizer's report, a terminate) and no check gets to run.
struct RunInProgress {
    std::uint64_t seed = 0;
    const std::vector<RandomEvent>* events = nullptr;
    std::size_t playing = 0; // index of the event being played
};
RunInProgress inProgress;

void ReportRunInProgress() {
    if (inProgress.events == nullptr || inProgress.playing >= inProgress.events->size()) {
        return;
    }
    const std::string event = Describe((*inProgress.events)[inProgress.playing]);
    std::fprintf(stderr,
                 "\nThe process died in event #%zu (%s) of seed %llu. Replay: %s\n",
                 inProgress.playing + 1,
                 event.c_str(),
                 static_cast<unsigned long long>(inProgress.seed),
                 ReplayCommand(inProgress.seed, inProgress.playing + 1).c_str());
}

// Reports the run in progress before the process goes down, for as long as
// it lives.
class DeathReport {
public:
    DeathReport() {
        previous_ = std::set_terminate([] {
            ReportRunInProgress();
            std::abort();
        });
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(ReportRunInProgress);
#endif
    }
    ~DeathReport() {
        std::set_terminate(previous_);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
        inProgress = {};
    }
    DeathReport(const DeathReport&) = delete;
    DeathReport& operator=(const DeathReport&) = delete;

private:
    std::terminate_handler previous_;
};

// How much of the run was spent where limits lie, printed so that a
// generator that no longer reaches them shows.
struct RunStatistics {
    std::size_t events = 0;
    std::size_t grabs = 0;
    std::size_t atLeast100 = 0; // events played with 100 points or more
    std::size_t atLeast172 = 0;
    std::size_t expensiveAtLeast171 = 0; // curve and discriminant commands there
    std::size_t timesFull = 0;           // times the table reached 200 points
    std::int32_t peak = 0;
    std::map<std::string, std::size_t> errors;

    void Count(const RandomEvent& event, const TableState& before, const TableState& after,
               const EventOutcome& outcome) {
        ++events;
        grabs += before.nothingGrabbed && !after.nothingGrabbed;
        atLeast100 += before.pointCount >= 100;
        atLeast172 += before.pointCount >= 172;
        const bool expensive =
            event.kind == RandomEvent::Click && (event.panelButton == PanelButton::BezierCurve ||
                                                 event.panelButton == PanelButton::SubCurves ||
                                                 event.panelButton == PanelButton::Discriminant);
        expensiveAtLeast171 += expensive && before.pointCount >= 171;
        timesFull += before.pointCount < MaxControlPoints && after.pointCount == MaxControlPoints;
        peak = std::max(peak, after.pointCount);
        for (const std::string& message : outcome.errors) {
            ++errors[message];
        }
    }

    void Print() const {
        std::printf("Played %zu events: %zu grabs; %zu events at 100 points or more, %zu at 172 or "
                    "more; %zu curve or discriminant commands at 171 or more; the table filled "
                    "%zu times; peak %d points.\n",
                    events,
                    grabs,
                    atLeast100,
                    atLeast172,
                    expensiveAtLeast171,
                    timesFull,
                    peak);
        for (const auto& [message, count] : errors) {
            std::printf("  %zu x \"%s\"\n", count, message.c_str());
        }
    }
};

struct Failure {
    std::size_t length; // events played up to and including the failing one
    Violation violation;
};

class RandomEventsTest : public FormFixture {
protected:
    // Plays the events on a fresh window and table, checking every rule
    // after each; the first broken rule ends the run.
    std::optional<Failure> Play(const std::vector<RandomEvent>& events,
                                RunStatistics* statistics = nullptr) {
        Restart();
        if (auto violation = TableChecks::CheckStart(State())) {
            return Failure{0, *violation};
        }
        TableChecks checks;
        for (std::size_t i = 0; i < events.size(); ++i) {
            inProgress.playing = i;
            const TableState before = State();
            const std::size_t errorsBefore = errors.size();
            const int changesBefore = fieldChanges_;
            if (auto escaped = PlayEscaping(events[i])) {
                return Failure{i + 1, {"no exception leaves an event", *escaped}};
            }
            EventOutcome outcome;
            outcome.errors.assign(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore),
                                  errors.end());
            outcome.fieldChanged = fieldChanges_ != changesBefore;
            const TableState after = State();
            if (auto violation = checks.Check(events[i], before, after, outcome)) {
                return Failure{i + 1, *violation};
            }
            if (statistics != nullptr) {
                statistics->Count(events[i], before, after, outcome);
            }
        }
        return std::nullopt;
    }

    // The shortest sequence found that breaks the same rule, from a fresh
    // window: the shortest failing prefix, then with events dropped.
    std::vector<RandomEvent> Shrink(const std::vector<RandomEvent>& events,
                                    const Failure& failure) {
        auto fails = [&](const std::vector<RandomEvent>& candidate) {
            const std::optional<Failure> again = Play(candidate);
            return again && again->violation.check == failure.violation.check;
        };
        const std::size_t length = ShortestFailingPrefix(events, failure.length, fails);
        std::vector<RandomEvent> prefix(events.begin(),
                                        events.begin() + static_cast<std::ptrdiff_t>(length));
        if (!fails(prefix)) {
            return prefix; // not reproducible from a fresh window: report the prefix as it is
        }
        return DropNeedlessEvents(std::move(prefix), fails, ShrinkEventsToPlay);
    }

    static std::string Listed(const std::vector<RandomEvent>& events) {
        std::ostringstream out;
        const std::size_t head = ListedEventsAtMost / 4;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events.size() > ListedEventsAtMost && i == head) {
                const std::size_t skipped = events.size() - ListedEventsAtMost;
                out << "  ... " << skipped << " events not listed ...\n";
                i += skipped - 1;
                continue;
            }
            out << "  " << i + 1 << ". " << events[i] << '\n';
        }
        return out.str();
    }

private:
    void Restart() {
        FormFixture::TearDown();
        errors.clear();
        FormFixture::SetUp();
        drawingArea_ = form->findChild<QWidget*>("DrawingArea");
        for (int i = 0; i < PanelButtonCount; ++i) {
            buttons_[i] = form->findChild<QPushButton*>(
                QString::fromStdString(ObjectName(static_cast<PanelButton>(i))));
        }
        fieldChanges_ = 0;
        QObject::connect(
            form->editdiscrim, &QLineEdit::textChanged, form.get(), [this] { ++fieldChanges_; });
    }

    TableState State() const { return TableState::Now(form->editdiscrim->text().toStdString()); }

    // Plays one event; what escapes it, if anything.
    std::optional<std::string> PlayEscaping(const RandomEvent& event) {
        try {
            PlayOne(event);
        } catch (const Exception& error) {
            return "Exception: " + error.Message();
        } catch (const std::exception& error) {
            return std::string("std::exception: ") + error.what();
        } catch (...) {
            return "an exception of an unknown type";
        }
        return std::nullopt;
    }

    static Qt::MouseButton QtButton(MouseButton button) {
        switch (button) {
        case MouseButton::Left:
            return Qt::LeftButton;
        case MouseButton::Right:
            return Qt::RightButton;
        case MouseButton::Middle:
            return Qt::MiddleButton;
        case MouseButton::None:
            break;
        }
        return Qt::NoButton;
    }

    void Key(int key, const QString& text) {
        QLineEdit& field = *form->editdiscrim;
        field.end(false);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &release);
    }

    void PlayOne(const RandomEvent& event) {
        const Qt::MouseButton button = QtButton(event.button);
        switch (event.kind) {
        case RandomEvent::Press:
            SendMouse(drawingArea_, QEvent::MouseButtonPress, event.x, event.y, button, button);
            break;
        case RandomEvent::DoubleClickPress:
            SendMouse(drawingArea_, QEvent::MouseButtonDblClick, event.x, event.y, button, button);
            break;
        case RandomEvent::Release:
            SendMouse(
                drawingArea_, QEvent::MouseButtonRelease, event.x, event.y, button, Qt::NoButton);
            break;
        case RandomEvent::Move:
            SendMouse(drawingArea_, QEvent::MouseMove, event.x, event.y, Qt::NoButton, button);
            break;
        case RandomEvent::Click:
            buttons_[static_cast<int>(event.panelButton)]->click();
            break;
        case RandomEvent::SetFieldText:
            form->editdiscrim->setText(QString::fromStdString(event.text));
            break;
        case RandomEvent::TypeIntoField:
            Key(0, QString::fromStdString(event.text));
            break;
        case RandomEvent::BackspaceInField:
            Key(Qt::Key_Backspace, {});
            break;
        case RandomEvent::Repaint:
            QApplication::processEvents();
            break;
        }
    }

    QWidget* drawingArea_ = nullptr;
    QPushButton* buttons_[PanelButtonCount] = {};
    int fieldChanges_ = 0;
};

TEST_F(RandomEventsTest, EverySequenceKeepsTheTableRules) {
    const std::optional<std::uint64_t> seed = FromEnvironment("MAROVEL_RANDOM_SEED", DefaultSeed);
    const std::optional<std::uint64_t> count =
        FromEnvironment("MAROVEL_RANDOM_EVENTS", DefaultEvents);
    ASSERT_TRUE(seed) << "MAROVEL_RANDOM_SEED is not a number";
    ASSERT_TRUE(count) << "MAROVEL_RANDOM_EVENTS is not a number";
    std::printf("Seed %llu, %llu events. Replay: %s\n",
                static_cast<unsigned long long>(*seed),
                static_cast<unsigned long long>(*count),
                ReplayCommand(*seed, *count).c_str());
    std::fflush(stdout);

    const std::vector<RandomEvent> events = RandomEventsGenerator(*seed).Generate(*count);
    RunStatistics statistics;
    std::optional<Failure> failure;
    {
        const DeathReport deathReport;
        inProgress = {*seed, &events, 0};
        failure = Play(events, &statistics);
    }
    statistics.Print();
    if (!failure) {
        return;
    }

    const std::vector<RandomEvent> shortest = Shrink(events, *failure);
    const std::optional<Failure> replayed = Play(shortest);
    std::ostringstream outcome;
    if (replayed) {
        outcome << "It breaks \"" << replayed->violation.check << "\" at event #"
                << replayed->length << ": " << replayed->violation.detail;
    } else {
        outcome << "Played on a fresh window it breaks no rule: some state outlives the window.";
    }
    ADD_FAILURE() << "The rule \"" << failure->violation.check << "\" broke at event #"
                  << failure->length << " of seed " << *seed << ": " << failure->violation.detail
                  << "\nReplay: " << ReplayCommand(*seed, failure->length)
                  << "\nShortest sequence found (" << shortest.size()
                  << " events, from a fresh window):\n"
                  << Listed(shortest) << outcome.str();
}

// Found by the random run: the mark of a point within two pixels of the
// ends of the 32-bit range was drawn as two lines across the whole drawing
// area. Placed, grabbed, dropped and redrawn there, such a point shows nothing.
class FarPoints : public FormFixture {};

TEST_F(FarPoints, AtTheEndsOf32BitsShowNothing) {
    struct FarPoint {
        const char* name;
        std::int32_t x, y;
    };
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const FarPoint points[] = {
        {"RightEndOnScreenRow", highest - 1, 200},
        {"RightmostOnScreenRow", highest, 100},
        {"LeftmostOnScreenRow", lowest, 300},
        {"NextToLeftmost", lowest + 1, 50},
        {"BottomEnd", 300, highest - 1},
        {"Topmost", 400, lowest},
        {"Corner", lowest, highest},
    };
    const Picture white(static_cast<std::size_t>(form->Canvas.Height()),
                        std::string(static_cast<std::size_t>(form->Canvas.Width()), '.'));
    for (const FarPoint& point : points) {
        SCOPED_TRACE(point.name);
        ClickButton("Button2"); // "Clear all": each point on a white area of its own
        Click(point.x, point.y);
        Press(point.x, point.y);
        ASSERT_FALSE(NothingGrabbed);
        Release(point.x, point.y);
        Move(10, 10);
        EXPECT_TRUE(ShowsPicture(form->Canvas, 0, 0, white));
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
