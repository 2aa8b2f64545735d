#pragma once

// The protocols of rich-text storages: objects that decorate or replace a range of a text laid
// out by LumoTextContainer. A storage marks every character it owns in the laid-out string with
// the run attribute LumoTextRunAttributedName (value: the storage itself), which is how the
// container finds its runs after layout.
//
//   LumoTextStorageProtocol        decorates a range of a string; `range` is the range the caller
//                                  gave, `realRange` the range in the laid-out string
//   LumoAppendTextStorageProtocol  can also make a piece to append at the end of the text
//   LumoDrawStorageProtocol        replaces its range by one inline box and draws into it
//   LumoLinkStorageProtocol        colours its range and becomes tappable
//   LumoViewStorageProtocol        places a view of its own on the label that shows it
//
// Storages are held by std::shared_ptr (make them with std::make_shared); the bases are virtual,
// so one class may adopt several protocols and still be asked for each with dynamic_cast.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>

namespace kit {
class View;
}

// The run attribute that carries, on every character a storage owns, the storage object.
inline constexpr const char* LumoTextRunAttributedName = "LumoTextRunAttributedName";

class LumoTextStorageProtocol : public std::enable_shared_from_this<LumoTextStorageProtocol> {
public:
    virtual ~LumoTextStorageProtocol() = default;

    // Writes the storage into `string` (decorating or replacing its range).
    virtual void addTextStorageWithAttributedString(graphics::AttributedString& string) = 0;
    virtual graphics::Range range() const = 0;
    virtual void setRange(graphics::Range range) = 0;
    virtual graphics::Range realRange() const = 0;
    virtual void setRealRange(graphics::Range range) = 0;

    // The value of the run attribute naming this storage (empty when the storage is not held by
    // a shared_ptr).
    graphics::AttributeValue runAttributeValue();
    // The storage a set of attributes names through the run attribute, or null.
    static std::shared_ptr<LumoTextStorageProtocol> storageOf(const graphics::TextAttributes& attributes);
};

class LumoAppendTextStorageProtocol : public virtual LumoTextStorageProtocol {
public:
    // The piece to append at the end of a text; sets `range` to the range within the piece.
    virtual graphics::AttributedString appendTextStorageAttributedString() = 0;
};

class LumoDrawStorageProtocol : public virtual LumoAppendTextStorageProtocol {
public:
    // Draws (or places) the storage in a rectangle of the layout's y-up coordinates, already
    // inset by the margin.
    virtual void drawStorageWithRect(const graphics::Rect& rect) = 0;
    // The text font's ascender and descender (negative, as fonts report it).
    virtual void setTextfontAscent(double ascent, double descent) = 0;
    // The characters earlier replacements removed from the text.
    virtual void currentReplacedStringNum(std::int64_t count) = 0;
    virtual graphics::EdgeInsets margin() const = 0;
    virtual void setMargin(graphics::EdgeInsets margin) = 0;
};

class LumoLinkStorageProtocol : public virtual LumoAppendTextStorageProtocol {
public:
    // The link's text colour; none lets the container give it its link colour.
    virtual std::optional<graphics::Color> textColor() const = 0;
    virtual void setTextColor(std::optional<graphics::Color> color) = 0;
};

class LumoViewStorageProtocol : public virtual LumoTextStorageProtocol {
public:
    // The view that shows the storage (held weakly); null forgets it. The storage's view first
    // leaves its current superview.
    virtual void setOwnerView(kit::View* owner) = 0;
    // The storage's run was not laid out this time (cut off by a line limit).
    virtual void didNotDrawRun() = 0;
};
