#pragma once

// The attributes a range of an attributed string can carry: font, colours, kerning, paragraph
// style, underline, an inline box (run delegate) and custom keys with values of any kind.
// An attribute that is not set (an empty optional) is absent: the layout then uses its default
// (system font of 12 points, black text, no kerning, left-aligned word-wrapped paragraphs).
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>

namespace graphics {

// The phone's line-break modes, with its numbers.
enum class LineBreakMode : std::uint8_t {
    WordWrap = 0,
    CharWrap = 1,
    Clip = 2,
    TruncateHead = 3,
    TruncateTail = 4,
    TruncateMiddle = 5,
};

// The phone's text alignments, with the numbers of its UI kit (left 0, centre 1, right 2).
enum class TextAlignment : std::uint8_t {
    Left = 0,
    Center = 1,
    Right = 2,
    Justified = 3, // laid out as Left
    Natural = 4, // Left for left-to-right text
};

// Underline style values (they may be or-ed with pattern modifiers, which draw as solid).
namespace underline {
inline constexpr int none = 0x00;
inline constexpr int single = 0x01;
inline constexpr int thick = 0x02;
inline constexpr int doubled = 0x09;
} // namespace underline

// Paragraph settings. The layout takes them from the first character of each paragraph; line
// spacing and line-height multiple from the first character of the text.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Left;
    // Extra space between lines, in points.
    double lineSpacing = 0;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    // Line height as a multiple of the font's; 0 keeps the font's own.
    double lineHeightMultiple = 0;

    bool operator==(const ParagraphStyle&) const = default;
};

// An inline box: the character it is set on (usually U+FFFC) takes the box's width, ascent and
// descent in place of a glyph and draws nothing; the caller draws its picture or view there.
// The metrics are asked for at every layout, so they may change between layouts.
class RunDelegate {
public:
    struct Metrics {
        double ascent = 0; // above the baseline
        double descent = 0; // below the baseline, positive
        double width = 0;
    };

    explicit RunDelegate(std::function<Metrics()> metrics) : metrics_(std::move(metrics)) { }
    static std::shared_ptr<RunDelegate> fixed(double ascent, double descent, double width)
    {
        return std::make_shared<RunDelegate>([m = Metrics{ascent, descent, width}] { return m; });
    }

    Metrics metrics() const { return metrics_ ? metrics_() : Metrics{}; }

private:
    std::function<Metrics()> metrics_;
};

// The value of a custom attribute key: a truth value, a number, a text, a colour or an object
// held by shared pointer. Objects compare by identity, everything else by value.
class AttributeValue {
public:
    AttributeValue() = default;
    AttributeValue(bool v) : value_(v) { }
    AttributeValue(int v) : value_(static_cast<double>(v)) { }
    AttributeValue(double v) : value_(v) { }
    AttributeValue(std::string v) : value_(std::move(v)) { }
    AttributeValue(const char* v) : value_(std::string(v)) { }
    AttributeValue(Color v) : value_(v) { }
    template <class T>
    AttributeValue(std::shared_ptr<T> object) :
        value_(Object{std::static_pointer_cast<const void>(std::shared_ptr<const T>(std::move(object))),
            std::type_index(typeid(T))})
    {
    }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    const bool* boolean() const { return std::get_if<bool>(&value_); }
    const double* number() const { return std::get_if<double>(&value_); }
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    const Color* color() const { return std::get_if<Color>(&value_); }
    // The object when it was stored as a shared_ptr<T> (exactly T, not a base or derived class).
    template <class T> std::shared_ptr<T> object() const
    {
        const Object* o = std::get_if<Object>(&value_);
        if (!o || o->type != std::type_index(typeid(T)))
            return nullptr;
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(o->pointer));
    }

    bool operator==(const AttributeValue&) const = default;

private:
    struct Object {
        std::shared_ptr<const void> pointer;
        std::type_index type = std::type_index(typeid(void));
        bool operator==(const Object& o) const { return pointer == o.pointer; }
    };
    std::variant<std::monostate, bool, double, std::string, Color, Object> value_;
};

// The keys of the built-in attributes, for removing one over a range.
enum class AttributeKey : std::uint8_t {
    Font,
    ForegroundColor,
    BackgroundColor,
    Kern,
    ParagraphStyle,
    UnderlineStyle,
    UnderlineColor,
    RunDelegate,
};

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    // Filled behind the glyphs of the range.
    std::optional<Color> backgroundColor;
    // Extra space after every character, in points.
    std::optional<double> kern;
    std::optional<ParagraphStyle> paragraphStyle;
    // underline:: values; none or 0 draws no underline.
    std::optional<int> underlineStyle;
    // The underline's colour; the text colour when absent.
    std::optional<Color> underlineColor;
    // Compared by identity.
    std::shared_ptr<RunDelegate> runDelegate;
    std::map<std::string, AttributeValue> custom;

    bool isEmpty() const { return *this == TextAttributes{}; }
    // Sets every attribute that `other` has (custom keys one by one); keeps the rest.
    void merge(const TextAttributes& other);
    void remove(AttributeKey key);
    const AttributeValue* customValue(const std::string& key) const
    {
        auto it = custom.find(key);
        return it == custom.end() ? nullptr : &it->second;
    }

    bool operator==(const TextAttributes&) const = default;
};

} // namespace graphics
