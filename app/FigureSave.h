#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "output/DrawingRecord.h"
#include "platform/Canvas.h"
#include "script/SessionRecord.h"

class QMessageBox;
class QWidget;

// Writes the figure to `path` in the format its extension names, or, for
// a name ending in .fig, the session as a figure script. A save that fails
// leaves any file there as it was and shows a message box naming the file
// and the reason; the result tells whether it was saved.
bool SaveFigureAs(QWidget& window, const QString& path, const TCanvas& canvas,
                  const DrawingRecord& record, const SessionRecord& session);

// The box that tells that `path` could not be written and why.
std::unique_ptr<QMessageBox> CreateSaveErrorBox(QWidget& window, const QString& path,
                                                const QString& reason);

// Binds Ctrl+S of `window` to a save dialog that offers every figure
// format and the session's script, first in the Pictures folder, then where
// the last save went; `sessionSaved` is called once the script is saved.
void BindFigureSave(QWidget& window, const TCanvas& canvas, const DrawingRecord& record,
                    const SessionRecord& session, std::function<void()> sessionSaved);
