#pragma once

// Forward declarations of the graphics library, so headers can stay light.
namespace graphics {

class AttributedString;
class AttributeValue;
class BitmapContext;
class Context;
class Font;
class Framesetter;
class Image;
class Path;
class RunDelegate;
class TextFrame;
class TextLayout;
class TextLine;
class TextMeasurer;
struct AffineTransform;
struct Color;
struct EdgeInsets;
struct GlyphRun;
struct Gradient;
struct ParagraphStyle;
struct Point;
struct Range;
struct Rect;
struct Size;
struct TextAttributes;
struct TextLayoutOptions;
struct TypographicBounds;

namespace internal {
// The laid-out text the text classes share privately.
struct LayoutData;
} // namespace internal

} // namespace graphics
