#pragma once

// A font: the one pinned family of the platform at a point size, regular or bold, upright or
// slanted. Every font request, the system font and any font name, maps to that family, so that
// text metrics are the same on every machine that ran the set-up and do not depend on other
// installed fonts. Bold is synthesised (the family has one weight); the slant is the phone's
// italic look, a shear of tan(15°) = 0.2679491937160492.
//
// Metrics are fractional (unhinted) points. A text laid out in one font puts its baselines
// exactly lineHeight() apart (plus any paragraph line spacing).
//
// Fonts are small values, safe to copy and to use from any thread.
#include <string>
#include <string_view>

namespace graphics {

class Font {
public:
    // The family every font maps to, and the font file it is read from.
    static const char* familyName();
    static const char* fontFile();
    // The shear of the slanted look (x += shear * y).
    static constexpr double slantShear = 0.2679491937160492;

    // The system font of 12 points.
    Font() = default;
    static Font system(double pointSize);
    static Font boldSystem(double pointSize);
    static Font italicSystem(double pointSize);
    // A font by name: any name maps to the pinned family; a name containing "Bold" gives the
    // bold face, "Italic" or "Oblique" the slanted one (case ignored).
    static Font named(std::string_view name, double pointSize);

    // The text styles a user's reading size applies to.
    enum class TextStyle { Subheadline };
    // The font of a text style: the pinned family at the style's size (subheadline 15 points).
    static Font preferred(TextStyle style);
    // The size a style's font takes from now on, as the user's reading size would set it.
    static void setPreferredPointSize(TextStyle style, double pointSize);

    double pointSize() const { return pointSize_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    // The name of the face, for example "WenQuanYiMicroHei-Bold"; named(fontName()) gives back
    // an equal font.
    std::string fontName() const;

    Font withSize(double pointSize) const;
    Font bold(bool on = true) const;
    Font italic(bool on = true) const;

    // Distance from the baseline up to the top of the line box (positive).
    double ascender() const;
    // Distance from the baseline down to the bottom of the line box (negative, as on the phone).
    double descender() const;
    // Extra space between lines that the font asks for (0 for the pinned family's line boxes).
    double leading() const;
    // ascender() - descender() + leading(): the distance between baselines of single-font lines.
    double lineHeight() const;
    double capHeight() const;
    double xHeight() const;
    // Position of the underline below the baseline (positive downwards) and its thickness.
    double underlinePosition() const;
    double underlineThickness() const;

    bool operator==(const Font&) const = default;

private:
    Font(double pointSize, bool bold, bool italic) : pointSize_(pointSize), bold_(bold), italic_(italic) { }

    double pointSize_ = 12;
    bool bold_ = false;
    bool italic_ = false;
};

} // namespace graphics
