#pragma once

#include "platform/Canvas.h"

class QLineEdit;
class QWidget;

// Puts the picture of the drawing area on the clipboard: the raster as it
// stands, in device pixels. Nothing else changes; no file is written.
void CopyFigureToClipboard(const TCanvas& canvas);

// Binds the copy key (Ctrl+C) of `window` to CopyFigureToClipboard. In
// `field` the key keeps copying the selected text; with no text selected
// there is nothing for the field to copy, so the key copies the figure.
void BindFigureCopy(QWidget& window, QLineEdit& field, const TCanvas& canvas);
