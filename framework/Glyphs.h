#pragma once
// The OK and Cancel glyphs of the picker's bit buttons, drawn at run time: from pixel tables
// at their own size of 18 pixels, from their strokes at any other.

#include "framework/WindowHandles.h"

enum class GlyphKind { None, Ok, Cancel };

inline constexpr int kGlyphSize = 18;

// Six images of size x size pixels, one per push-button state in the order BCM_SETIMAGELIST reads
// them (PBS_NORMAL, HOT, PRESSED, DISABLED, DEFAULTED, STYLUSHOT): the coloured glyph, and for the
// disabled state the same shape embossed in grey. Transparent around the shape.
UniqueHImageList CreateButtonGlyphs(GlyphKind kind, int size = kGlyphSize);

// Shows the glyphs left of a push button's caption, `margin` pixels from its left edge. The button
// does not take ownership: the list must outlive the button.
void SetButtonGlyphs(HWND button, HIMAGELIST glyphs, int margin);
