#pragma once
// The two dialogs as they were designed, at 96 DPI, written out again here: the tests hold the
// program's layout tables to this, at whatever scale it is drawn. Also how a layout is checked
// at a DPI.

#include <windows.h>

#include <span>
#include <string>

struct DesignedControl {
    int id;
    int left, top, width, height;
    const wchar_t* caption;  // with its "&"; null for controls that show no caption of their own
    // Labels and the check box may grow to the right, to show a caption wider than planned.
    bool mayGrow;
    int glyph = 0;  // the width of a button's glyph at 96 DPI, 0 for none
};

struct DesignedForm {
    const wchar_t* fontFace;
    int clientWidth, clientHeight;
    std::span<const DesignedControl> controls;
};

extern const DesignedForm kSettingsDialogDesign;
extern const DesignedForm kPickerDesign;

constexpr int kDesignedFontHeight = -12;
constexpr int kDesignedItemHeight = 12;
constexpr int kDesignedGlyphSize = 18;

inline int AtDpi(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

// A control's rectangle in its dialog's client area.
RECT ClientRectOf(HWND control);

// A system metric at a DPI as the platform gives it, whatever the program's own look-ups find.
int PlatformMetricForDpi(int index, int dpi);

// The width and height of an icon.
SIZE IconSize(HICON icon);
// Checks that the window's icons are of the sizes the system asks for at this DPI.
void ExpectIconsAtDpi(HWND window, int dpi);

// Checks with GoogleTest that the dialog shows the design at this DPI: its client size and
// every control's rectangle (each within a pixel; wider for a control that may grow, but never
// past the client area), and every caption fitting its control when measured in `font`, beside
// the parts the control draws at `partsDpi` (a check box's box): the window's DPI on
// Windows 10, the system's before; 0 for the same as `dpi`.
void ExpectDesignAtDpi(HWND dialog, const DesignedForm& design, int dpi, HFONT font,
                       int partsDpi = 0);
