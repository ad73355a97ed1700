// Prints the panel's controls for the end-to-end harness, one a line in tab
// order: "object name|caption|left top width height", the place relative to
// the panel. The index field has no caption there: it shows its text.
#include <cstdio>

#include "commands/PanelControls.h"

int main() {
    for (const PanelControl* control : PanelControlsInTabOrder()) {
        const ControlGeometry& place = control->geometry;
        std::printf("%s|%s|%d %d %d %d\n", control->objectName,
                    control->command ? control->caption : "", place.Left, place.Top, place.Width,
                    place.Height);
    }
    std::printf("panel width|%d\n", PanelWidth);
}
