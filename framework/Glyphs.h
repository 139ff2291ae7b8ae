#pragma once
// The OK and Cancel glyphs of the picker's bit buttons, drawn at run time from pixel tables.

#include "framework/Handle.h"

enum class GlyphKind { Ok, Cancel };

inline constexpr int kGlyphSize = 18;

// Six 18 x 18 images, one per push-button state in the order BCM_SETIMAGELIST reads them
// (PBS_NORMAL, HOT, PRESSED, DISABLED, DEFAULTED, STYLUSHOT): the coloured glyph, and for the
// disabled state the same shape embossed in grey. Transparent around the shape.
UniqueHImageList CreateButtonGlyphs(GlyphKind kind);

// Shows the glyphs left of a push button's caption. The button does not take ownership: the
// list must outlive the button.
void SetButtonGlyphs(HWND button, HIMAGELIST glyphs);
