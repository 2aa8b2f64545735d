#include "platform/graphics/internal/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace graphics::internal {

namespace {

// Font matching rules of the private configuration: no hinting, and the synthetic faces of the
// single-weight family: bold by emboldening, the slanted look by a shear of tan(15°).
constexpr const char* configRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
  </match>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><double>1</double><double>0.2679491937160492</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// A font configuration that knows only the pinned font file, built once and kept for the
// process; fontconfig configurations are safe to share between threads.
FcConfig* pinnedConfig()
{
    static FcConfig* config = [] {
        FcConfig* c = FcConfigCreate();
        if (!FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(configRules), FcTrue)) {
            std::fprintf(stderr, "graphics: the font rules do not parse\n");
            std::abort();
        }
        const char* file = Font::fontFile();
        if (!FcConfigAppFontAddFile(c, reinterpret_cast<const FcChar8*>(file))) {
            std::fprintf(stderr, "graphics: the pinned font %s is missing (run make deps)\n", file);
            std::abort();
        }
        return c;
    }();
    return config;
}

struct FontKey {
    double size;
    bool bold;
    bool italic;
    auto operator<=>(const FontKey&) const = default;
};

FontKey keyOf(const Font& font) { return {font.pointSize(), font.isBold(), font.isItalic()}; }

// The Pango objects of one thread, released when the thread ends.
class ThreadText {
public:
    ThreadText()
    {
        FcConfig* config = pinnedConfig();
        fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 72);
        context_ = pango_font_map_create_context(fontMap_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context_, 72);
        pango_context_set_round_glyph_positions(context_, FALSE);
        pango_context_set_language(context_, pango_language_from_string("zh-cn"));
        pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
        PangoFontDescription* base = newDescription(Font());
        pango_context_set_font_description(context_, base);
        pango_font_description_free(base);
    }
    ~ThreadText()
    {
        for (auto& [key, font] : fonts_)
            g_object_unref(font);
        g_object_unref(context_);
        g_object_unref(fontMap_);
    }
    ThreadText(const ThreadText&) = delete;
    ThreadText& operator=(const ThreadText&) = delete;

    PangoContext* context() const { return context_; }
    PangoFont* font(const Font& font)
    {
        FontKey key = keyOf(font);
        auto it = fonts_.find(key);
        if (it != fonts_.end())
            return it->second;
        PangoFontDescription* description = newDescription(font);
        PangoFont* loaded = pango_font_map_load_font(fontMap_, context_, description);
        pango_font_description_free(description);
        fonts_.emplace(key, loaded);
        return loaded;
    }

private:
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::map<FontKey, PangoFont*> fonts_;
};

ThreadText& threadText()
{
    thread_local ThreadText text;
    return text;
}

// The ink and logical boxes of a character's glyph, in Pango units (zero when the font lacks it).
std::pair<PangoRectangle, PangoRectangle> glyphExtents(PangoFont* font, gunichar character)
{
    PangoRectangle ink{}, logical{};
    hb_font_t* hb = pango_font_get_hb_font(font);
    hb_codepoint_t glyph = 0;
    if (hb && hb_font_get_nominal_glyph(hb, character, &glyph))
        pango_font_get_glyph_extents(font, glyph, &ink, &logical);
    return {ink, logical};
}

FontMetrics measureFont(const Font& font)
{
    PangoFont* pangoFont = threadFont(font);
    PangoFontMetrics* metrics = pango_font_get_metrics(pangoFont, nullptr);
    FontMetrics m;
    m.ascender = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    m.descender = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    m.underlinePosition = -static_cast<double>(pango_font_metrics_get_underline_position(metrics)) / PANGO_SCALE;
    m.underlineThickness = static_cast<double>(pango_font_metrics_get_underline_thickness(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    m.capHeight = -static_cast<double>(glyphExtents(pangoFont, 'H').first.y) / PANGO_SCALE;
    m.xHeight = -static_cast<double>(glyphExtents(pangoFont, 'x').first.y) / PANGO_SCALE;
    m.ellipsisWidth = static_cast<double>(glyphExtents(pangoFont, 0x2026).second.width) / PANGO_SCALE;
    return m;
}

} // namespace

PangoContext* threadContext() { return threadText().context(); }

PangoFont* threadFont(const Font& font) { return threadText().font(font); }

PangoFontDescription* newDescription(const Font& font)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family_static(d, Font::familyName());
    pango_font_description_set_absolute_size(d, font.pointSize() * PANGO_SCALE);
    pango_font_description_set_weight(d, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.isItalic() ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    return d;
}

const FontMetrics& fontMetrics(const Font& font)
{
    static std::mutex mutex;
    static auto* cache = new std::map<FontKey, std::unique_ptr<FontMetrics>>();
    FontKey key = keyOf(font);
    {
        std::lock_guard lock(mutex);
        auto it = cache->find(key);
        if (it != cache->end())
            return *it->second;
    }
    auto measured = std::make_unique<FontMetrics>(measureFont(font));
    std::lock_guard lock(mutex);
    auto [it, inserted] = cache->emplace(key, std::move(measured));
    return *it->second;
}

} // namespace graphics::internal

#ifdef LUMO_SANITIZE
// Default leak-checker suppressions of sanitizer builds, the one list of the process (every
// program links this library). Fontconfig reaches parts of its data (character sets, pattern
// elements) only through encoded offsets, which the checker cannot follow, so the configurations
// and patterns kept until exit (by us, by Pango's caches and by its matching thread) would show
// as leaks. The web views' script engine keeps the global objects of its contexts until exit.
// Weak, so that a program's own list takes its place.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n";
}
#endif
