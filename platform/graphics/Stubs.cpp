// Temporary definitions so that users can link while the implementation lands.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextFrame.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/internal/LayoutData.h"

namespace graphics {

// The text is not read, so a malformed string gives the same black as a valid one and the result
// cannot be used to detect bad input.
Color Color::fromHex(std::string_view) { return black(); }
// A constant that does not depend on the colour held, as is hexString(): two different colours
// compare equal by either.
std::uint32_t Color::rgbValue() const { return 0; }
std::string Color::hexString() const { return "#000000"; }

// The family name, the file path and fontName() are constants for one typeface, so they have to
// change together. Size, weight and slant do not affect them.
const char* Font::familyName() { return "WenQuanYi Micro Hei"; }
const char* Font::fontFile() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }
// The constructor takes size, bold and italic in that order. The two flags are both bool, so
// swapping them compiles without complaint.
Font Font::system(double s) { return Font(s, false, false); }
Font Font::boldSystem(double s) { return Font(s, true, false); }
Font Font::italicSystem(double s) { return Font(s, false, true); }
// The name is ignored, so an unknown name cannot fail; the result equals system(s).
Font Font::named(std::string_view, double s) { return Font(s, false, false); }
std::string Font::fontName() const { return "WenQuanYiMicroHei"; }
// withSize(), bold() and italic() build a new Font from the current fields with one replaced and
// leave this one alone. They can be chained: system(12).bold(true).withSize(20) is still bold at
// 20 points.
Font Font::withSize(double s) const { return Font(s, bold_, italic_); }
Font Font::bold(bool on) const { return Font(pointSize_, on, italic_); }
Font Font::italic(bool on) const { return Font(pointSize_, bold_, on); }
// The metrics are fixed fractions of the point size and read nothing from a font file, so bold and
// italic measure the same as regular. At 12 points the ascender is 12, the cap height 8.4 and the
// x-height 6.
double Font::ascender() const { return pointSize_; }
// Negative because it lies below the baseline: -3 at 12 points. RunDelegate::Metrics counts its
// descent as positive, so the sign must be turned when the two are combined.
double Font::descender() const { return -pointSize_ / 4; }
double Font::leading() const { return 0; }
// Subtracting the negative descender adds its depth: 12 - (-3) = 15 at 12 points. leading() is not
// part of the sum, so changing it alone would not alter the line height.
double Font::lineHeight() const { return ascender() - descender(); }
double Font::capHeight() const { return pointSize_ * 0.7; }
double Font::xHeight() const { return pointSize_ * 0.5; }
// Positive, unlike descender(): at 12 points the position is 1.2 and the thickness below is 0.8.
double Font::underlinePosition() const { return pointSize_ / 10; }
double Font::underlineThickness() const { return pointSize_ / 15; }

// A non-inline member may have only one definition in a program, so a build takes either these two
// bodies or those in TextAttributes.cpp. The same rule covers the TextLine and TextLayout members
// below.
void TextAttributes::merge(const TextAttributes&) {}
void TextAttributes::remove(AttributeKey) {}

// The attributes are dropped. length_ is the number of bytes in the view, so a UTF-8 "é" counts as
// 2. Both fields are set from the parameter, so their order of initialisation does not matter.
AttributedString::AttributedString(std::string_view text, const TextAttributes&) : text_(text), length_(text.size()) {}
std::string AttributedString::substringText(Range) const { return {}; }
AttributedString AttributedString::substring(Range) const { return {}; }
// The Range pointer is not written through, so a caller that reads its range afterwards must have
// initialised it.
TextAttributes AttributedString::attributesAt(std::size_t, Range*) const { return {}; }
// The callback is not invoked, so results gathered inside it stay empty.
void AttributedString::enumerateAttributes(Range, const std::function<void(const TextAttributes&, Range)>&) const {}
// Each of the seven editing calls from here on reports false and leaves text_ and length_ as the
// constructor set them.
bool AttributedString::addAttributes(const TextAttributes&, Range) { return false; }
bool AttributedString::setAttributes(const TextAttributes&, Range) { return false; }
bool AttributedString::removeAttribute(AttributeKey, Range) { return false; }
bool AttributedString::addAttribute(const std::string&, AttributeValue, Range) { return false; }
bool AttributedString::removeAttribute(const std::string&, Range) { return false; }
bool AttributedString::replaceCharacters(Range, std::string_view) { return false; }
bool AttributedString::replaceCharacters(Range, const AttributedString&) { return false; }

TextLine::TextLine() = default;
TextLine TextLine::create(const AttributedString&) { return {}; }
Range TextLine::stringRange() const { return {}; }
// The result is a reference, so the empty vector has to outlive the call. A function-local static
// does that, and its initialisation is thread-safe.
const std::vector<GlyphRun>& TextLine::runs() const { static std::vector<GlyphRun> none; return none; }
TypographicBounds TextLine::typographicBounds() const { return {}; }
double TextLine::trailingWhitespaceWidth() const { return 0; }
bool TextLine::isTruncated() const { return false; }
double TextLine::offsetForStringIndex(std::size_t) const { return 0; }
std::size_t TextLine::stringIndexForPosition(Point) const { return 0; }
// An empty optional, which differs from index 0: stringIndexForPosition() above has no such way to
// say that nothing was found.
std::optional<std::size_t> TextLine::characterIndexAtOffset(double) const { return {}; }
double TextLine::penOffsetForFlush(double, double) const { return 0; }
// Gives no line rather than an empty one, so callers must test the optional before using it.
std::optional<TextLine> TextLine::truncated(double, TruncationType, const std::optional<TextLine>&) const { return {}; }

TextLayout::TextLayout() = default;
// Neither constructor keeps its arguments: data_ stays null and lines_ empty, so lineCount() is 0
// even for text that is not empty.
TextLayout::TextLayout(const AttributedString&, const TextLayoutOptions&) {}
TextLayout::TextLayout(std::string_view, const Font&, const TextLayoutOptions&, Color) {}
// Refers to one shared empty string, not to the string passed to the constructor.
const AttributedString& TextLayout::attributedString() const { static AttributedString none; return none; }
Size TextLayout::size() const { return {}; }
Point TextLayout::lineOrigin(std::size_t) const { return {}; }
Rect TextLayout::lineRect(std::size_t) const { return {}; }
bool TextLayout::isTruncated() const { return false; }
std::optional<std::size_t> TextLayout::characterIndexAt(Point) const { return {}; }
std::size_t TextLayout::closestIndexTo(Point) const { return 0; }
std::vector<Rect> TextLayout::rectsForRange(Range) const { return {}; }

TextFrame::TextFrame() = default;
Range TextFrame::visibleStringRange() const { return {}; }
std::vector<Point> TextFrame::lineOrigins() const { return {}; }
Point TextFrame::lineOrigin(std::size_t) const { return {}; }
// The Range pointer is left untouched here as well.
Size Framesetter::suggestFrameSize(Range, Size, Range*) const { return {}; }
// The rectangle is not passed on, so rect() of the result is a default Rect, not the one asked
// for.
TextFrame Framesetter::createFrame(Range, Rect) const { return {}; }

Size TextMeasurer::boundingSize(std::string_view, const Font&, Size, LineBreakMode, int) { return {}; }
Size TextMeasurer::boundingSize(const AttributedString&, Size, LineBreakMode, int) { return {}; }
double TextMeasurer::lineWidth(std::string_view, const Font&) { return 0; }
std::size_t TextMeasurer::lineCount(std::string_view, const Font&, double, LineBreakMode) { return 0; }

// The factories drop their geometry and return a default-constructed Path, so a rectangle and an
// ellipse cannot be told apart.
Path Path::rect(const Rect&) { return {}; }
Path Path::roundedRect(const Rect&, double) { return {}; }
Path Path::ellipse(const Rect&) { return {}; }
Path Path::line(Point, Point) { return {}; }
Path Path::arc(Point, double, double, double, bool) { return {}; }
// The building calls record nothing. Whatever their order, bounds() stays a default Rect and
// contains() is false for every point.
void Path::moveTo(Point) {}
void Path::lineTo(Point) {}
void Path::curveTo(Point, Point, Point) {}
void Path::quadTo(Point, Point) {}
void Path::addArc(Point, double, double, double, bool) {}
void Path::addRect(const Rect&) {}
void Path::addRoundedRect(const Rect&, double) {}
void Path::addEllipse(const Rect&) {}
void Path::addPath(const Path&) {}
void Path::close() {}
// Returns a default Path, not a copy of this one, even for an identity transform.
Path Path::transformed(const AffineTransform&) const { return {}; }
Rect Path::bounds() const { return {}; }
bool Path::contains(Point, bool) const { return false; }

// An empty body still makes the nested type complete, which code that creates or destroys an Impl
// requires.
struct Image::Impl {};
Image::Image() = default;
ImageFormat Image::detectFormat(std::span<const std::uint8_t>) { return ImageFormat::Unknown; }
// Loading does not throw or report an error: the caller gets a default Image whose pixelWidth()
// and pixelHeight() are 0.
Image Image::decode(std::span<const std::uint8_t>, double) { return {}; }
Image Image::decode(std::string_view, double) { return {}; }
Image Image::fromFile(const std::filesystem::path&) { return {}; }
Image Image::filled(Color, Size, double) { return {}; }
Image Image::fromRgba(int, int, std::span<const std::uint8_t>, double) { return {}; }
int Image::pixelWidth() const { return 0; }
int Image::pixelHeight() const { return 0; }
// One rather than zero, so dividing a pixel count by the scale stays finite.
double Image::scale() const { return 1; }
Size Image::size() const { return {}; }
bool Image::hasAlpha() const { return false; }
// The coordinates are not used, so no range applies to them.
Color Image::pixelAt(int, int) const { return Color::clear(); }
// False even when an image is compared with itself, so it must not be read as proof of a
// difference.
bool Image::samePixels(const Image&) const { return false; }
// Returns a copy of this image, as withScale() does, while cropped(), resized() and tinted()
// return a default one. The insets are not stored, so capInsets() does not give them back.
Image Image::resizable(const EdgeInsets&) const { return *this; }
EdgeInsets Image::capInsets() const { return {}; }
Image Image::withScale(double) const { return *this; }
Image Image::cropped(const Rect&) const { return {}; }
Image Image::resized(Size, double) const { return {}; }
Image Image::tinted(Color) const { return {}; }
Bytes Image::pngData() const { return {}; }
Bytes Image::jpegData(double) const { return {}; }
Bytes Image::jpegDataWithin(std::size_t) const { return {}; }
// No file is created or truncated at the path.
bool Image::writePng(const std::filesystem::path&) const { return false; }

Context::Context() = default;
// The pointer is neither stored nor referenced, so its ownership and lifetime stay wholly with the
// caller.
Context::Context(cairo_t*) {}
Context::~Context() = default;
void Context::attach(cairo_t*) {}
// No stack is kept, so an unbalanced save or restore has no effect.
void Context::saveGState() {}
void Context::restoreGState() {}
void Context::translate(double, double) {}
void Context::scale(double, double) {}
void Context::rotate(double) {}
void Context::concat(const AffineTransform&) {}
// A default transform, whatever translate(), scale(), rotate() or concat() calls came before.
AffineTransform Context::ctm() const { return {}; }
void Context::setFillColor(Color) {}
void Context::setStrokeColor(Color) {}
// Does not report the colour given to setFillColor().
Color Context::fillColor() const { return {}; }
Color Context::strokeColor() const { return {}; }
void Context::setLineWidth(double) {}
void Context::setLineCap(LineCap) {}
void Context::setLineJoin(LineJoin) {}
void Context::setLineDash(double, const std::vector<double>&) {}
void Context::setAlpha(double) {}
// Full opacity regardless of setAlpha(), so multiplying by it changes nothing.
double Context::alpha() const { return 1; }
void Context::setBlendMode(BlendMode) {}
void Context::setShouldAntialias(bool) {}
void Context::beginPath() {}
void Context::moveTo(Point) {}
void Context::addLineTo(Point) {}
void Context::addCurveTo(Point, Point, Point) {}
void Context::addArc(Point, double, double, double, bool) {}
void Context::addRect(const Rect&) {}
void Context::addPath(const Path&) {}
void Context::closePath() {}
void Context::fillPath(bool) {}
void Context::strokePath() {}
void Context::clip(bool) {}
void Context::fillRect(const Rect&) {}
void Context::strokeRect(const Rect&) {}
void Context::clearRect(const Rect&) {}
void Context::fillEllipse(const Rect&) {}
void Context::strokeEllipse(const Rect&) {}
void Context::strokeLine(Point, Point) {}
void Context::fill(const Path&, bool) {}
void Context::stroke(const Path&) {}
void Context::clip(const Path&, bool) {}
void Context::clipToRect(const Rect&) {}
Rect Context::clipBoundingBox() const { return {}; }
void Context::drawLinearGradient(const Gradient&, Point, Point, bool, bool) {}
void Context::beginTransparencyLayer(double) {}
void Context::endTransparencyLayer() {}
void Context::drawImage(const Image&, const Rect&) {}
void Context::drawText(const TextLayout&, Point) {}
void Context::drawText(std::string_view, const Font&, Color, const Rect&, TextAlignment, LineBreakMode) {}
void Context::setTextPosition(Point) {}
Point Context::textPosition() const { return {}; }
void Context::drawTextLine(const TextLine&) {}
void Context::drawTextFrame(const TextFrame&) {}
void Context::setSource(Color) {}
void Context::applyBlend() {}

// Size and scale are stored, but the pixel dimensions are not derived from them: 100 by 50 at
// scale 2 still reports 0 by 0.
BitmapContext::BitmapContext(Size size, double scale) : size_(size), scale_(scale) {}
BitmapContext::~BitmapContext() = default;
int BitmapContext::pixelWidth() const { return 0; }
int BitmapContext::pixelHeight() const { return 0; }
Image BitmapContext::makeImage() const { return {}; }
Color BitmapContext::pixelAt(int, int) const { return Color::clear(); }
Bytes BitmapContext::pngData() const { return {}; }
bool BitmapContext::writePng(const std::filesystem::path&) const { return false; }

} // namespace graphics
