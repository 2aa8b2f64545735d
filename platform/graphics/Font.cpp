/*
 * Builds fonts as small values of size, bold and slant, and answers questions about their names
 * and metrics. The factories and the with-style methods all end in the private constructor, so a
 * change gives a new font and leaves the old one as it was. Metrics are not stored in the font:
 * each request passes it to the internal text engine. The one shared state is the subheadline
 * size.
 */
#include "platform/graphics/Font.h"

#include "platform/graphics/internal/TextEngine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>

namespace graphics {

namespace {

bool containsWord(std::string_view name, std::string_view word)
{
    // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte in a
    // name can be.
    auto it = std::search(name.begin(), name.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != name.end();
}

} // namespace

const char* Font::familyName() { return "WenQuanYi Micro Hei"; }

const char* Font::fontFile() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

Font Font::system(double pointSize) { return Font(pointSize, false, false); }

Font Font::boldSystem(double pointSize) { return Font(pointSize, true, false); }

Font Font::italicSystem(double pointSize) { return Font(pointSize, false, true); }

namespace {

// Atomic because preferred may read it on one thread while setPreferredPointSize writes it on
// another. Fonts already made keep their size.
std::atomic<double> subheadlinePointSize{15};

} // namespace

Font Font::preferred(TextStyle style)
{
    switch (style) {
    case TextStyle::Subheadline:
        return system(subheadlinePointSize.load());
    }
    return system(12);
}

void Font::setPreferredPointSize(TextStyle style, double pointSize)
{
    switch (style) {
    case TextStyle::Subheadline:
        subheadlinePointSize.store(pointSize);
        break;
    }
}

Font Font::named(std::string_view name, double pointSize)
{
    return Font(pointSize, containsWord(name, "bold"), containsWord(name, "italic") || containsWord(name, "oblique"));
}

std::string Font::fontName() const
{
    // The base name contains none of the words named looks for, so a regular font survives the
    // round trip. The size is not part of the name.
    std::string name = "WenQuanYiMicroHei";
    if (bold_ && italic_)
        return name + "-BoldItalic";
    if (bold_)
        return name + "-Bold";
    if (italic_)
        return name + "-Italic";
    return name;
}

Font Font::withSize(double pointSize) const { return Font(pointSize, bold_, italic_); }

Font Font::bold(bool on) const { return Font(pointSize_, on, italic_); }

Font Font::italic(bool on) const { return Font(pointSize_, bold_, on); }

double Font::ascender() const { return internal::fontMetrics(*this).ascender; }

// The sign is flipped here, so lineHeight subtracts it: ascender 11 and descender -3 give 14.
double Font::descender() const { return -internal::fontMetrics(*this).descender; }

double Font::leading() const { return 0; }

double Font::lineHeight() const { return ascender() - descender() + leading(); }

double Font::capHeight() const { return internal::fontMetrics(*this).capHeight; }

double Font::xHeight() const { return internal::fontMetrics(*this).xHeight; }

double Font::underlinePosition() const { return internal::fontMetrics(*this).underlinePosition; }

double Font::underlineThickness() const { return internal::fontMetrics(*this).underlineThickness; }

} // namespace graphics
