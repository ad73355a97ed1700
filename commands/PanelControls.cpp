/*
 * Builds the tab-order view and the per-command lookup from the PanelControls table, with a
 * compile-time check that makes both well defined.
 */
#include "commands/PanelControls.h"

namespace {

// Each of the nine commands has one button, and the tab orders number the
// controls from 0 without a gap: the lookups below rely on both.
constexpr bool TableIsWhole() {
    // Commands are counted by their values from 0 up to Loops, so this relies on the enum having
    // no gaps.
    for (int command = 0; command <= static_cast<int>(PanelCommand::Loops); ++command) {
        int buttons = 0;
        for (const PanelControl& control : PanelControls) {
            buttons += control.command == static_cast<PanelCommand>(command);
        }
        // A missing or doubled button makes the static_assert fail and stops the build.
        if (buttons != 1) {
            return false;
        }
    }
    for (std::size_t order = 0; order < PanelControls.size(); ++order) {
        int controls = 0;
        for (const PanelControl& control : PanelControls) {
            controls += control.tabOrder == static_cast<int>(order);
        }
        if (controls != 1) {
            return false;
        }
    }
    return true;
}
static_assert(TableIsWhole());

} // namespace

std::array<const PanelControl*, PanelControls.size()> PanelControlsInTabOrder() {
    std::array<const PanelControl*, PanelControls.size()> ordered{};
    for (const PanelControl& control : PanelControls) {
        // tabOrder is used as the index; the check fills each slot from 0 to 9 exactly once, so no
        // entry stays null.
        ordered[control.tabOrder] = &control;
    }
    return ordered;
}

const PanelControl& ButtonOf(PanelCommand command) {
    // For any of the nine commands the check ensures exactly one match, so the first row is only a
    // starting value.
    const PanelControl* button = &PanelControls[0];
    for (const PanelControl& control : PanelControls) {
        if (control.command == command) {
            button = &control;
        }
    }
    return *button;
}
