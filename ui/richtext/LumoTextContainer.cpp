/*
 * Holds a styled text with its links, drawn items and views, lays it out and answers which of them
 * lies under a point. Added storages wait in a queue until createAttributedString() writes them
 * into the text; appended ones go in at once. A layout then makes the frame, the height and tables
 * of run rectangles, which the hit tests read. Changes to the text, its style or its storages drop
 * the frame through resetFrameRef(), so the next createTextContainer call lays out again.
 */
#include "ui/richtext/LumoTextContainer.h"

#include "ui/richtext/LumoViewStorage.h"
#include "ui/richtext/NSMutableAttributedStringCoreText.h"

#include <algorithm>
#include <cmath>

using graphics::AttributedString;
using graphics::Range;
using Style = NSMutableAttributedStringCoreText;

namespace {

constexpr std::uint8_t kContainerTruncateTail = 4;
constexpr std::uint8_t kCharWrap = 1;
constexpr std::uint8_t kWordWrap = 0;

template <class Protocol> bool conforms(const LumoTextContainer::Storage& storage)
{
    // Asks for the run-time type; a null storage answers false.
    return dynamic_cast<Protocol*>(storage.get()) != nullptr;
}

} // namespace

LumoTextContainer::LumoTextContainer() :
    textColor_(graphics::Color::rgb(51, 51, 51)),
    linkColor_(graphics::Color::rgb(0, 91, 255)),
    font_(std::make_shared<const graphics::Font>(graphics::Font::system(15)))
{
}

// --- Attributes -------------------------------------------------------------------------------

void LumoTextContainer::setTextAlignment(std::uint8_t alignment)
{
    if (alignment == textAlignment_)
        return;
    textAlignment_ = alignment;
    applyParagraphStyle(lineBreakMode_);
    resetFrameRef();
}

void LumoTextContainer::setLineBreakMode(std::uint8_t mode)
{
    if (mode == lineBreakMode_)
        return;
    lineBreakMode_ = mode;
    // The style gets the mapped mode while lineBreakMode_ keeps the one the caller asked for.
    applyParagraphStyle(mappedLineBreakMode());
    resetFrameRef();
}

void LumoTextContainer::setCharacterSpacing(std::uint16_t spacing)
{
    if (spacing == characterSpacing_)
        return;
    characterSpacing_ = spacing;
    if (attString_)
        Style::addAttributeCharacterSpacing(*attString_, spacing);
    resetFrameRef();
}

void LumoTextContainer::setTextColor(std::optional<graphics::Color> color)
{
    if (!color || *color == textColor_)
        return;
    textColor_ = *color;
    if (attString_)
        Style::addAttributeTextColor(*attString_, textColor_);
    resetFrameRef();
}

void LumoTextContainer::setLinkColor(std::optional<graphics::Color> color)
{
    // Nothing is recoloured here: the colour goes to links without one of their own when they are
    // written into the text.
    if (color)
        linkColor_ = *color;
}

void LumoTextContainer::setFont(FontRef font)
{
    // Fonts are compared by pointer, so an equal font in another object counts as a change. Null
    // is refused because the storage code reads font_ without a check.
    if (!font || font == font_)
        return;
    font_ = std::move(font);
    if (attString_)
        Style::addAttributeFont(*attString_, font_.get());
    resetFrameRef();
}

void LumoTextContainer::setLinesSpacing(double spacing)
{
    if (spacing == linesSpacing_)
        return;
    linesSpacing_ = spacing;
    applyParagraphStyle(lineBreakMode_);
    resetFrameRef();
}

// Tail truncation is drawn by the label on its last line; the paragraphs themselves wrap, by
// characters on a single line and by words otherwise.
std::uint8_t LumoTextContainer::mappedLineBreakMode() const
{
    if (lineBreakMode_ != kContainerTruncateTail)
        return lineBreakMode_;
    return numberOfLines_ == 1 ? kCharWrap : kWordWrap;
}

void LumoTextContainer::applyParagraphStyle(std::uint8_t breakMode)
{
    if (attString_)
        Style::addAttributeAlignmentStyle(*attString_, textAlignment_, linesSpacing_, breakMode);
}

// --- Text -------------------------------------------------------------------------------------

std::string LumoTextContainer::text() const
{
    return attString_ ? attString_->string() : std::string();
}

AttributedString LumoTextContainer::attributedText() const
{
    return attString_ ? *attString_ : AttributedString();
}

// Gives a plain text the container's current font, colour, spacing and paragraph style. setText()
// and appendText() both use it, so appended text looks like the rest.
AttributedString LumoTextContainer::makeString(std::string_view text) const
{
    AttributedString string(text);
    if (string.isEmpty())
        return string;
    Style::addAttributeFont(string, font_.get());
    Style::addAttributeTextColor(string, textColor_);
    if (characterSpacing_ != 0)
        Style::addAttributeCharacterSpacing(string, characterSpacing_);
    Style::addAttributeAlignmentStyle(string, textAlignment_, linesSpacing_, lineBreakMode_);
    return string;
}

void LumoTextContainer::setText(std::string_view text)
{
    attString_ = makeString(text);
    // Storages hold ranges into the old text, so they are dropped with it. Add them after setting
    // the text, not before.
    resetAllAttributed();
    resetFrameRef();
}

void LumoTextContainer::setAttributedText(const AttributedString& text)
{
    // The caller's attributes are kept as they are; the container's font and colours are not put
    // over them here.
    attString_ = text;
    resetAllAttributed();
    resetFrameRef();
}

// --- Storages ---------------------------------------------------------------------------------

void LumoTextContainer::addTextStorage(Storage storage)
{
    if (!storage)
        return;
    // Only queued: the text itself changes at the next createAttributedString().
    textStorageArray_.push_back(std::move(storage));
    resetFrameRef();
}

void LumoTextContainer::addTextStorageArray(const std::vector<Storage>& storages)
{
    for (const Storage& storage : storages)
        addTextStorage(storage);
}

// Writes the queued storages into the string in two passes over one sorted list. Links and other
// decorations keep the length and go first; draw storages may replace their range by a shorter run
// and so shift all that follows. Ranges are given in positions of the text before any replacement.
void LumoTextContainer::addTextStoragesWithAtrributedString(AttributedString& string)
{
    if (textStorageArray_.empty())
        return;
    std::vector<Storage> sorted = textStorageArray_;
    // By location, and at the same location the longer range first, so a range of 3 characters is
    // written after one of 10 and over it. The stable sort keeps equal ranges in the order they
    // were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Storage& a, const Storage& b) {
        Range ra = a->range();
        Range rb = b->range();
        if (ra.location != rb.location)
            return ra.location < rb.location;
        return ra.length > rb.length;
    });

    // Decorations first, on the text as the caller gave it.
    for (const Storage& storage : sorted) {
        if (conforms<LumoDrawStorageProtocol>(storage))
            continue;
        if (auto* link = dynamic_cast<LumoLinkStorageProtocol*>(storage.get()); link && !link->textColor())
            link->setTextColor(linkColor_);
        // A range beyond the text is skipped, never written.
        if (storage->range().fitsIn(string.length()))
            storage->addTextStorageWithAttributedString(string);
    }

    // Then the replacements, each moved left by what the earlier ones removed.
    for (const Storage& storage : sorted) {
        Range range = storage->range();
        // Signed, as the subtraction could pass below zero. If an earlier item of 5 characters
        // became 1, replaceStringNum_ is 4 and a storage at 10 gets the real location 6.
        auto location = static_cast<std::int64_t>(range.location) - replaceStringNum_;
        storage->setRealRange({static_cast<std::size_t>(std::max<std::int64_t>(location, 0)), range.length});
        auto* draw = dynamic_cast<LumoDrawStorageProtocol*>(storage.get());
        if (!draw)
            continue;
        // The storage is told the font's metrics and the shift so far before it writes itself; its
        // own range still counts from the unshortened text.
        draw->setTextfontAscent(font_->ascender(), font_->descender());
        draw->currentReplacedStringNum(replaceStringNum_);
        auto before = static_cast<std::int64_t>(string.length());
        draw->addTextStorageWithAttributedString(string);
        // Measured from the actual lengths, so a storage that leaves the string alone adds 0.
        replaceStringNum_ += before - static_cast<std::int64_t>(string.length());
    }

    textStorages_ = std::move(sorted);
    // Emptied so that the next layout does not make the same replacements again in a string that
    // already holds them.
    textStorageArray_.clear();
}

AttributedString LumoTextContainer::createAttributedString()
{
    if (!attString_)
        attString_.emplace();
    // Works on the held string itself, so the replacements stay in it; the caller gets the result.
    addTextStoragesWithAtrributedString(*attString_);
    return *attString_;
}

// --- Appending --------------------------------------------------------------------------------

void LumoTextContainer::appendText(std::string_view text)
{
    if (!attString_)
        attString_.emplace();
    attString_->append(makeString(text));
    resetFrameRef();
}

// The piece is taken by value because it gets the container's spacing and paragraph style before
// joining the text. Its own font and colours are left alone.
void LumoTextContainer::appendTextAttributedString(AttributedString piece)
{
    if (!attString_)
        attString_.emplace();
    if (!piece.isEmpty()) {
        Style::addAttributeCharacterSpacing(piece, characterSpacing_);
        Style::addAttributeAlignmentStyle(piece, textAlignment_, linesSpacing_, lineBreakMode_);
    }
    attString_->append(piece);
    resetFrameRef();
}

// Puts a storage at the end of the text at once, without the queue. A storage that cannot make a
// piece of its own is ignored. Layout finds it again through the run attribute in the text.
void LumoTextContainer::appendTextStorage(const Storage& storage)
{
    auto* append = dynamic_cast<LumoAppendTextStorageProtocol*>(storage.get());
    if (!append)
        return;
    // Metrics or link colour must be set before the piece is made, as the piece is built from
    // them.
    if (auto* draw = dynamic_cast<LumoDrawStorageProtocol*>(storage.get()))
        draw->setTextfontAscent(font_->ascender(), font_->descender());
    else if (auto* link = dynamic_cast<LumoLinkStorageProtocol*>(storage.get()); link && !link->textColor())
        link->setTextColor(linkColor_);
    AttributedString piece = append->appendTextStorageAttributedString();
    // Taken before the append, while the text's length is still the place where the piece will
    // start: after 8 characters a piece of 1 gets {8, 1}.
    storage->setRealRange({attString_ ? attString_->length() : 0, piece.length()});
    appendTextAttributedString(std::move(piece));
}

void LumoTextContainer::appendTextStorageArray(const std::vector<Storage>& storages)
{
    for (const Storage& storage : storages)
        appendTextStorage(storage);
}

void LumoTextContainer::addView(std::shared_ptr<kit::View> view, Range range, std::uint64_t alignment)
{
    auto storage = std::make_shared<LumoViewStorage>();
    storage->setView(std::move(view));
    storage->setRange(range);
    storage->setDrawAlignment(alignment);
    addTextStorage(storage);
}

void LumoTextContainer::appendView(std::shared_ptr<kit::View> view, std::uint64_t alignment)
{
    auto storage = std::make_shared<LumoViewStorage>();
    storage->setView(std::move(view));
    storage->setDrawAlignment(alignment);
    appendTextStorage(storage);
}

// --- Layout -----------------------------------------------------------------------------------

LumoTextContainer& LumoTextContainer::createTextContainerWithTextWidth(double width)
{
    // A height of 0 asks for the measured one.
    return createTextContainerWithContentSize({width, 0});
}

LumoTextContainer& LumoTextContainer::createTextContainerWithContentSize(graphics::Size size)
{
    // An existing frame is kept whatever size is passed; a new size counts only after something
    // has dropped the frame.
    if (frameRef_)
        return *this;
    // Set before the frame is made, since the frame and the run rectangles both read textWidth_.
    textWidth_ = size.width;
    graphics::Framesetter framesetter(createAttributedString());
    double height = getHeightWithFramesetter(&framesetter, size.width);
    frameRef_ = createFrameRefWithFramesetter(framesetter, size.height > 0 ? size.height : height);
    // The measured height is kept even when the frame was made with a height from the caller.
    textHeight_ = height;
    saveTextStorageRectWithFrame(*frameRef_);
    return *this;
}

// Measures the text at a width, up to the line limit if there is one. Without a width or a text
// the answer is 0.
std::int32_t LumoTextContainer::getHeightWithFramesetter(const graphics::Framesetter* framesetter, double width)
{
    if (width <= 0 || !attString_)
        return 0;
    // A height from an earlier layout is returned without looking at the width, until
    // resetFrameRef() sets it back to 0.
    if (textHeight_ > 0)
        return static_cast<std::int32_t>(textHeight_);
    // Keeps a framesetter made here alive until the end of the method, as the pointer leads into
    // it.
    std::optional<graphics::Framesetter> own;
    if (!framesetter)
        framesetter = &own.emplace(createAttributedString());
    std::size_t length = framesetter->attributedString().length();
    if (length == 0)
        return 0;
    if (numberOfLines_ > 0) {
        // Lays out the whole text to learn where the last allowed line ends. With a limit of 2 and
        // lines ending at 12, 25 and 31, only the first 25 characters are measured.
        graphics::TextFrame frame = framesetter->createFrame({0, 0}, {0, 0, width, kUnlimitedHeight});
        const auto& lines = frame.lines();
        if (!lines.empty()) {
            std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(numberOfLines_), lines.size());
            length = lines[last - 1].stringRange().end();
        }
    }
    graphics::Size suggested = framesetter->suggestFrameSize({0, length}, {width, kUnlimitedHeight});
    // Rounded up with one point to spare: 40.2 becomes 42.
    return static_cast<std::int32_t>(std::ceil(suggested.height) + 1);
}

graphics::TextFrame LumoTextContainer::createFrameRefWithFramesetter(
    const graphics::Framesetter& framesetter, double height) const
{
    return framesetter.createFrame({0, 0}, {0, 0, textWidth_, height});
}

// Notes where each run with a storage landed, so it can be drawn and tapped. A storage whose text
// wraps has one entry per run, all pointing to the same storage.
void LumoTextContainer::saveTextStorageRectWithFrame(const graphics::TextFrame& frame)
{
    const auto& lines = frame.lines();
    std::vector<graphics::Point> origins = frame.lineOrigins();
    // Lines past the limit give no rectangles, so nothing on them is drawn or hit.
    std::size_t used = lines.size();
    if (numberOfLines_ > 0 && static_cast<std::size_t>(numberOfLines_) < used)
        used = static_cast<std::size_t>(numberOfLines_);

    RectTable draw, link, run;
    for (std::size_t i = 0; i < used; ++i) {
        const graphics::TextLine& line = lines[i];
        for (const graphics::GlyphRun& glyphRun : line.runs()) {
            Storage storage = LumoTextStorageProtocol::storageOf(glyphRun.attributes);
            if (!storage)
                continue;
            double width = glyphRun.bounds.width;
            if (textWidth_ > 0 && width > textWidth_)
                width = textWidth_;
            double x = origins[i].x + line.offsetForStringIndex(glyphRun.stringRange.location);
            // The origin lies on the baseline and y grows upwards, so the rectangle starts a
            // descent below it: baseline 100, ascent 12 and descent 4 give y 96 and height 16.
            graphics::Rect rect{x, origins[i].y - glyphRun.bounds.descent, width,
                glyphRun.bounds.ascent + glyphRun.bounds.descent};
            run.push_back({rect, storage});
            if (conforms<LumoDrawStorageProtocol>(storage))
                draw.push_back({rect, storage});
            else if (conforms<LumoLinkStorageProtocol>(storage))
                link.push_back({rect, storage});
        }
    }
    drawRectDictionary_ = std::move(draw);
    linkRectDictionary_ = std::move(link);
    if (!run.empty())
        addRunRectDictionary(std::move(run));
}

// Views whose runs a new layout no longer holds (a line limit cut them off) leave the label.
void LumoTextContainer::addRunRectDictionary(RectTable table)
{
    if (table.size() < runRectDictionary_.size()) {
        for (const RunRect& old : runRectDictionary_) {
            // Entries are matched by storage, not by rectangle, so a view that only moved is kept.
            bool kept = std::any_of(
                table.begin(), table.end(), [&](const RunRect& entry) { return entry.storage == old.storage; });
            if (kept)
                continue;
            if (auto* view = dynamic_cast<LumoViewStorageProtocol*>(old.storage.get()))
                view->didNotDrawRun();
        }
    }
    runRectDictionary_ = std::move(table);
}

// --- Resets -----------------------------------------------------------------------------------

void LumoTextContainer::resetAllAttributed()
{
    resetRectDictionary();
    textStorageArray_.clear();
    textStorages_.clear();
    // The shift belongs to the replacements of the old text; a new text starts without any.
    replaceStringNum_ = 0;
}

void LumoTextContainer::resetRectDictionary()
{
    drawRectDictionary_.clear();
    runRectDictionary_.clear();
    linkRectDictionary_.clear();
}

void LumoTextContainer::resetFrameRef()
{
    frameRef_.reset();
    // Zero also makes getHeightWithFramesetter() measure afresh instead of returning the old
    // height.
    textHeight_ = 0;
}

// --- Hit tests --------------------------------------------------------------------------------

void LumoTextContainer::enumerateDrawRectDictionaryUsingBlock(
    const std::function<void(const Storage&, const graphics::Rect&)>& block) const
{
    for (const RunRect& entry : drawRectDictionary_)
        block(entry.storage, entry.rect);
}

bool LumoTextContainer::enumerateRunRectContainPoint(
    graphics::Point point, double viewHeight, const StorageBlock& block) const
{
    return enumerateRunRect(runRectDictionary_, point, viewHeight, block);
}

bool LumoTextContainer::enumerateLinkRectContainPoint(
    graphics::Point point, double viewHeight, const StorageBlock& block) const
{
    return enumerateRunRect(linkRectDictionary_, point, viewHeight, block);
}

// Reports the first entry in table order that holds the point and stops there. The point is in
// view coordinates, with y growing downwards.
bool LumoTextContainer::enumerateRunRect(
    const RectTable& table, graphics::Point point, double viewHeight, const StorageBlock& block)
{
    for (const RunRect& entry : table) {
        const graphics::Rect& r = entry.rect;
        // Turns the stored y-up rectangle over: in a view 100 high, y 20 with height 10 becomes y
        // 70.
        graphics::Rect rect{r.x(), viewHeight - r.y() - r.height(), r.width(), r.height()};
        if (auto* draw = dynamic_cast<LumoDrawStorageProtocol*>(entry.storage.get()))
            rect = rect.inset(draw->margin());
        if (!rect.contains(point))
            continue;
        // The block may be empty, and the call then just tells whether something was hit.
        if (block)
            block(entry.storage);
        return true;
    }
    return false;
}
