#pragma once

#include <string>

#include "script/SessionRecord.h"

// Writes the session as an animated GIF, as marovel-figure writes one of a
// figure script: played from the start-up state on a drawing area of its
// own, of the session's first size, a frame whenever an event changes a
// pixel. The errors the play meets are shown nowhere (they were when they
// happened), and the shared state is put back as it was. Throws
// FileWriteError when the file cannot be written, and std::runtime_error,
// with nothing written, for a session whose drawing area changed size.
void SaveSessionAnimation(const std::string& path, const SessionRecord& session);
