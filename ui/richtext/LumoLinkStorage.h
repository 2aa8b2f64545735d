#pragma once

// A plain link storage: colours its range (or, appended, a text of its own), marks it with the
// run attribute and so becomes tappable in the rich-text label. Without a colour of its own it
// takes the container's link colour. `userInfo` is free for the caller (an address, an id).
#include "ui/richtext/LumoTextStorageProtocol.h"

#include <string>

class LumoLinkStorage : public virtual LumoLinkStorageProtocol {
public:
    LumoLinkStorage() = default;
    // A link over a range of the text.
    explicit LumoLinkStorage(graphics::Range range) : range_(range) { }
    // A link to append: its own text.
    explicit LumoLinkStorage(std::string text) : text_(std::move(text)) { }

    void addTextStorageWithAttributedString(graphics::AttributedString& string) override;
    graphics::Range range() const override { return range_; }
    void setRange(graphics::Range range) override { range_ = range; }
    graphics::Range realRange() const override { return realRange_; }
    void setRealRange(graphics::Range range) override { realRange_ = range; }
    // The link's text with its colour and the run attribute; `range` becomes the whole piece.
    graphics::AttributedString appendTextStorageAttributedString() override;
    std::optional<graphics::Color> textColor() const override { return textColor_; }
    void setTextColor(std::optional<graphics::Color> color) override { textColor_ = color; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& userInfo() const { return userInfo_; }
    void setUserInfo(std::string info) { userInfo_ = std::move(info); }

private:
    graphics::Range range_;
    graphics::Range realRange_;
    std::optional<graphics::Color> textColor_;
    std::string text_;
    std::string userInfo_;
};
