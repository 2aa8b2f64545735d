#pragma once

// The text engine under the graphics library: the pinned font configuration, one Pango context
// and font map per thread (Pango objects are not thread-safe; the font configuration is shared),
// and font metrics cached for the process.
#include "platform/graphics/Font.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct _PangoFontDescription PangoFontDescription;

namespace graphics::internal {

// The calling thread's Pango context (unhinted, unrounded, 72 units per inch, zh-cn).
PangoContext* threadContext();
// The calling thread's Pango font for a font (owned by the thread; do not unref).
PangoFont* threadFont(const Font& font);
// A new description of the font (the caller frees it).
PangoFontDescription* newDescription(const Font& font);

struct FontMetrics {
    double ascender = 0;
    double descender = 0; // positive below the baseline
    double capHeight = 0;
    double xHeight = 0;
    double underlinePosition = 0; // positive below the baseline
    double underlineThickness = 0;
    double ellipsisWidth = 0; // advance of "…"
};
// Metrics of a font, computed once per size and face for the process.
const FontMetrics& fontMetrics(const Font& font);

} // namespace graphics::internal
