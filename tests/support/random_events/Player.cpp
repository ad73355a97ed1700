// Plays event sequences through the real window; reports a process that dies in one.
#include "tests/support/random_events/Player.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "platform/Errors.h"
#include "tests/support/random_events/Shrink.h"

// The count lets the replay stop right after the event named in a report.
std::string ReplayCommand(std::uint64_t seed, std::size_t events) {
    return "MAROVEL_RANDOM_SEED=" + std::to_string(seed) +
           " MAROVEL_RANDOM_EVENTS=" + std::to_string(events) +
           " tests/random_events_test (in the build directory)";
}

namespace {

// The run of the seed in progress, for the death report.
struct RunInProgress {
    std::uint64_t seed = 0;
    // This points at the vector given to DeathReport, so that vector must outlive the report.
    const std::vector<RandomEvent>* events = nullptr;
    std::size_t playing = 0; // index of the event being played
};
// It is global because a terminate handler and a sanitizer death callback take no arguments.
RunInProgress inProgress;

void ReportRunInProgress() {
    // Does nothing outside a run, for example after ~DeathReport has reset the state.
    if (inProgress.events == nullptr || inProgress.playing >= inProgress.events->size()) {
        return;
    }
    const std::string event = Describe((*inProgress.events)[inProgress.playing]);
    // Events are numbered from 1, and the replay plays up to and including the event that died.
    std::fprintf(stderr, "\nThe process died in event #%zu (%s) of seed %llu. Replay: %s\n",
                 inProgress.playing + 1, event.c_str(),
                 static_cast<unsigned long long>(inProgress.seed),
                 ReplayCommand(inProgress.seed, inProgress.playing + 1).c_str());
}

Qt::MouseButton QtButton(MouseButton button) {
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

} // namespace

DeathReport::DeathReport(std::uint64_t seed, const std::vector<RandomEvent>& events) {
    inProgress = {seed, &events, 0};
    // The handler is a lambda without captures, so it converts to the function pointer that
    // set_terminate takes. It aborts once it has reported.
    previous_ = std::set_terminate([] {
        ReportRunInProgress();
        std::abort();
    });
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(ReportRunInProgress);
#endif
}

DeathReport::~DeathReport() {
    std::set_terminate(previous_);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
    // With events back to null, a death after this object is gone reports nothing.
    inProgress = {};
}

std::optional<Failure> EventPlayer::Play(const std::vector<RandomEvent>& events,
                                         RunStatistics* statistics) {
    Restart();
    // A broken start is reported as a failure of length 0.
    if (auto violation = TableChecks::CheckStart(State())) {
        return Failure{0, *violation};
    }
    TableChecks checks;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // This is kept current so that a death names the event being played.
        inProgress.playing = i;
        const TableState before = State();
        // Only the error messages and field changes added during this event go into its outcome.
        const std::size_t errorsBefore = errors.size();
        const int changesBefore = fieldChanges_;
        if (auto escaped = PlayEscaping(events[i])) {
            // An exception that escapes becomes a violation under its own rule name, so shrinking
            // keeps to it.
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
            // Statistics are counted only for events that passed their checks.
            statistics->Count(events[i], before, after, outcome, form->Drawing().MemoryBytes());
        }
    }
    return std::nullopt;
}

std::vector<RandomEvent> EventPlayer::ShrinkFailure(const std::vector<RandomEvent>& events,
                                                    const Failure& failure,
                                                    std::size_t eventsToPlay) {
    auto fails = [&](const std::vector<RandomEvent>& candidate) {
        const std::optional<Failure> again = Play(candidate);
        // Only the same rule counts as failing again, so shrinking cannot drift onto a different
        // failure.
        return again && again->violation.check == failure.violation.check;
    };
    return Shrink(events, failure.length, fails, eventsToPlay);
}

void EventPlayer::Restart() {
    // The old window is torn down and a new one set up, so every play starts from the same state.
    FormFixture::TearDown();
    errors.clear();
    FormFixture::SetUp();
    fieldChanges_ = 0;
    // This is connected again on each restart because the field belongs to the new form. Using the
    // form as context ties the connection to the form's lifetime.
    QObject::connect(form->editdiscrim, &QLineEdit::textChanged, form.get(),
                     [this] { ++fieldChanges_; });
}

TableState EventPlayer::State() const {
    return TableState::Now(form->editdiscrim->text().toStdString());
}

std::optional<std::string> EventPlayer::PlayEscaping(const RandomEvent& event) {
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

void EventPlayer::PlayOne(const RandomEvent& event) {
    const Qt::MouseButton button = QtButton(event.button);
    const QPointF at(event.x, event.y);
    switch (event.kind) {
    case RandomEvent::Press:
        SendMouse(DrawingArea(), QEvent::MouseButtonPress, at, button, button);
        break;
    case RandomEvent::DoubleClickPress:
        SendMouse(DrawingArea(), QEvent::MouseButtonDblClick, at, button, button);
        break;
    case RandomEvent::Release:
        // A release names the button released and leaves no buttons held.
        SendMouse(DrawingArea(), QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        break;
    case RandomEvent::Move:
        // A move changes no button, and its held buttons are the event's button.
        SendMouse(DrawingArea(), QEvent::MouseMove, at, Qt::NoButton, button);
        break;
    case RandomEvent::Click:
        ClickButton(ObjectName(event.panelButton));
        break;
    case RandomEvent::SetFieldText:
        form->editdiscrim->setText(QString::fromStdString(event.text));
        break;
    case RandomEvent::TypeIntoField:
        // Moving the cursor to the end without selecting makes typing and backspace act at the end
        // of the text.
        form->editdiscrim->end(false);
        TypeIntoField(0, QString::fromStdString(event.text));
        break;
    case RandomEvent::BackspaceInField:
        form->editdiscrim->end(false);
        TypeIntoField(Qt::Key_Backspace);
        break;
    case RandomEvent::Repaint:
        // Lets queued events, such as pending paints, run.
        QApplication::processEvents();
        break;
    }
}
