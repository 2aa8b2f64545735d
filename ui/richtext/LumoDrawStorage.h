#pragma once

// A storage that replaces its range of the text by one placeholder character (U+FFFC) carrying
// an inline box, so that something of a fixed size can be drawn inline. The box's width is the
// size plus the left and right margins; its height, size plus top and bottom margins, sits on
// the font's line box as `drawAlignment` says (0 bottom on the descender line, 1 centred on the
// line box, 2 top on the ascender line). An object no taller than the font's line box is always
// centred.
//
// The base storage only reserves the space; subclasses draw or place something there. The box
// asks the storage for its metrics at every layout and holds it weakly.
#include "ui/richtext/LumoTextStorageProtocol.h"

#include <cstdint>

class LumoDrawStorage : public virtual LumoDrawStorageProtocol {
public:
    LumoDrawStorage() = default;

    // LumoTextStorageProtocol.
    // Replaces `fixRange` by the placeholder with its box; nothing when the corrected range was
    // not found or does not lie inside the string.
    void addTextStorageWithAttributedString(graphics::AttributedString& string) override;
    graphics::Range range() const override { return range_; }
    void setRange(graphics::Range range) override { range_ = range; }
    graphics::Range realRange() const override { return realRange_; }
    void setRealRange(graphics::Range range) override { realRange_ = range; }
    // LumoAppendTextStorageProtocol: the placeholder with its box; `range` becomes (0, 1).
    graphics::AttributedString appendTextStorageAttributedString() override;
    // LumoDrawStorageProtocol.
    void drawStorageWithRect(const graphics::Rect&) override { }
    void setTextfontAscent(double ascent, double descent) override;
    void currentReplacedStringNum(std::int64_t count) override;
    graphics::EdgeInsets margin() const override { return margin_; }
    void setMargin(graphics::EdgeInsets margin) override { margin_ = margin; }

    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    std::uint64_t drawAlignment() const { return drawAlignment_; }
    void setDrawAlignment(std::uint64_t alignment) { drawAlignment_ = alignment; }
    graphics::Size size() const { return size_; }
    void setSize(graphics::Size size) { size_ = size; }
    double fontAscent() const { return fontAscent_; }
    // A positive distance below the baseline.
    double fontDescent() const { return fontDescent_; }
    // The range corrected for earlier replacements (location Range::notFound: skipped).
    graphics::Range fixRange() const { return fixRange_; }

    // The box's metrics.
    double getDrawRunAscentHeight() const;
    double getDrawRunDescentHeight() const;
    double getDrawRunWidth() const;

    // The placeholder character.
    static const char* spaceReplaceString() { return "\xEF\xBF\xBC"; }
    // Centres an object no taller than the font's line box.
    void setAppropriateAlignment();
    // A range moved left by `count` removed characters. One that would start before 0 (it
    // overlaps an earlier replacement) keeps its location and loses `count` characters, or is
    // not found when nothing is left; a negative count changes nothing.
    static graphics::Range fixRange(graphics::Range range, std::int64_t count);
    // Marks `range` with the run attribute and an inline box of this storage.
    void addRunDelegateWithAttributedString(graphics::AttributedString& string, graphics::Range range);

private:
    double fontAscent_ = 0;
    double fontDescent_ = 0;
    graphics::Range fixRange_;
    std::int64_t tag_ = 0;
    std::uint64_t drawAlignment_ = 0;
    graphics::Range range_;
    graphics::Range realRange_;
    graphics::Size size_;
    graphics::EdgeInsets margin_;
};
