/*
 * Shows styled text with links, tappable runs and inline views, leaving the text and its layout to
 * a LumoTextContainer. Setters change the container and mark the label; the layout and draw passes
 * then have the container lay the text out for the current bounds. Drawing paints the link
 * highlight, the lines and the storages, in that order, and each pass ends by matching the
 * recognisers to the runs found. Touch methods move the link highlight, while taps and long
 * presses go to a weakly held delegate. Highlighting can edit the container's own string, so each
 * highlight must be undone before its range is forgotten.
 */
#include "ui/richtext/LumoArrtibutedLabel.h"

#include "platform/graphics/Context.h"
#include "platform/kit/LongPressGestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "ui/richtext/NSMutableAttributedStringCoreText.h"

#include <algorithm>

using graphics::AttributedString;
using graphics::Range;
using Storage = LumoTextContainer::Storage;

namespace {

// The one line-break mode for which linesToDraw builds an ellipsis itself; in other modes the last
// permitted line is drawn as it was laid out.
constexpr std::uint8_t kTruncateTail = 4;
// U+2026, the ellipsis of a truncated last line.
constexpr const char* kEllipsis = "\xE2\x80\xA6";

} // namespace

LumoArrtibutedLabel::LumoArrtibutedLabel() : LumoArrtibutedLabel(kit::Rect{}) { }

LumoArrtibutedLabel::LumoArrtibutedLabel(const kit::Rect& frame) :
    kit::View(frame),
    textContainer_(std::make_shared<LumoTextContainer>())
{
    // Comes after the container is created and is shared by the constructors, so each kind of
    // label starts with the same colours and accepts touches.
    setupProperty();
}

LumoArrtibutedLabel::LumoArrtibutedLabel(std::shared_ptr<LumoTextContainer> container) :
    textContainer_(std::move(container))
{
    setupProperty();
}

LumoArrtibutedLabel::~LumoArrtibutedLabel() = default;

void LumoArrtibutedLabel::setupProperty()
{
    // A clear background is replaced by white; a label meant to be transparent has to be given its
    // clear colour after construction.
    if (backgroundColor() == kit::Color::clear())
        setBackgroundColor(kit::Color::white());
    setUserInteractionEnabled(true);
    // Without a highlight colour a touched link keeps its text colour, the string is not edited
    // and only the background behind the link changes.
    highlightedLinkColor_.reset();
    highlightedLinkBackgroundColor_ = graphics::Color::rgb(204, 211, 236);
}

void LumoArrtibutedLabel::contentChanged(bool invalidateSize)
{
    // Only the marks are set here; measuring and drawing wait for the next pass.
    if (invalidateSize)
        invalidateIntrinsicContentSize();
    setNeedsDisplay();
    // The inline views are placed by the layout pass too, so they are there before a render.
    setNeedsLayout();
}

// --- Delegate and container -------------------------------------------------------------------

void LumoArrtibutedLabel::setDelegate(const std::shared_ptr<LumoArrtibutedLabelDelegate>& delegate)
{
    // Setting the same delegate again returns here, so its answers are not asked a second time.
    if (delegate == delegate_.lock())
        return;
    delegate_ = delegate;
    // The answers are stored, not asked at each touch. A delegate that changes its answers takes
    // effect only after being set to null and then set again. updateGestures reads these flags on
    // the next pass to decide which recognisers to attach.
    delegateFlags_.textStorageClickedAtPoint = delegate && delegate->answersTextStorageClicked();
    delegateFlags_.textStorageLongPressedOnStateAtPoint = delegate && delegate->answersTextStorageLongPressed();
}

void LumoArrtibutedLabel::setTextContainer(std::shared_ptr<LumoTextContainer> container)
{
    textContainer_ = std::move(container);
    // The inline views and recognisers belong to the old container's text; the next pass puts in
    // place those of the new one.
    resetAllAttributed();
    preferredMaxLayoutWidth_ = textContainer_ ? textContainer_->textWidth() : 0;
    contentChanged(true);
}

void LumoArrtibutedLabel::setVerticalAlignment(std::uint64_t alignment)
{
    // 1 centres the text and 2 moves it to the bottom; other values leave it at the top. The
    // height of the text does not depend on this, so no new size is asked for.
    verticalAlignment_ = alignment;
    setNeedsDisplay();
}

void LumoArrtibutedLabel::setPreferredMaxLayoutWidth(double width)
{
    // An unchanged width returns early, so that setting it from a layout pass does not ask for yet
    // another one.
    if (width == preferredMaxLayoutWidth_)
        return;
    preferredMaxLayoutWidth_ = width;
    invalidateIntrinsicContentSize();
}

// --- Forwarded properties ---------------------------------------------------------------------

std::string LumoArrtibutedLabel::text() const
{
    // Without a container the getters answer with empty, zero or default values, and the setters
    // have nothing to change.
    return textContainer_ ? textContainer_->text() : std::string();
}

void LumoArrtibutedLabel::setText(std::string_view text)
{
    if (!textContainer_)
        return;
    textContainer_->setText(text);
    // Views placed for the old text would otherwise stay on top of the new one.
    resetAllAttributed();
    contentChanged(true);
}

AttributedString LumoArrtibutedLabel::attributedText() const
{
    return textContainer_ ? textContainer_->attributedText() : AttributedString();
}

void LumoArrtibutedLabel::setAttributedText(const AttributedString& text)
{
    if (!textContainer_)
        return;
    textContainer_->setAttributedText(text);
    resetAllAttributed();
    contentChanged(true);
}

graphics::Color LumoArrtibutedLabel::textColor() const
{
    return textContainer_ ? textContainer_->textColor() : graphics::Color{};
}

void LumoArrtibutedLabel::setTextColor(std::optional<graphics::Color> color)
{
    if (textContainer_)
        textContainer_->setTextColor(color);
    contentChanged(false);
}

LumoTextContainer::FontRef LumoArrtibutedLabel::font() const
{
    return textContainer_ ? textContainer_->font() : nullptr;
}

void LumoArrtibutedLabel::setFont(LumoTextContainer::FontRef font)
{
    if (textContainer_)
        textContainer_->setFont(std::move(font));
    contentChanged(false);
}

std::int64_t LumoArrtibutedLabel::numberOfLines() const
{
    return textContainer_ ? textContainer_->numberOfLines() : 0;
}

void LumoArrtibutedLabel::setNumberOfLines(std::int64_t lines)
{
    if (textContainer_)
        textContainer_->setNumberOfLines(lines);
}

graphics::Color LumoArrtibutedLabel::linkColor() const
{
    return textContainer_ ? textContainer_->linkColor() : graphics::Color{};
}

void LumoArrtibutedLabel::setLinkColor(std::optional<graphics::Color> color)
{
    if (textContainer_)
        textContainer_->setLinkColor(color);
}

std::uint16_t LumoArrtibutedLabel::characterSpacing() const
{
    return textContainer_ ? textContainer_->characterSpacing() : 0;
}

void LumoArrtibutedLabel::setCharacterSpacing(std::uint16_t spacing)
{
    if (textContainer_)
        textContainer_->setCharacterSpacing(spacing);
    contentChanged(false);
}

double LumoArrtibutedLabel::linesSpacing() const
{
    return textContainer_ ? textContainer_->linesSpacing() : 0;
}

void LumoArrtibutedLabel::setLinesSpacing(double spacing)
{
    if (textContainer_)
        textContainer_->setLinesSpacing(spacing);
    contentChanged(false);
}

std::uint8_t LumoArrtibutedLabel::textAlignment() const
{
    return textContainer_ ? textContainer_->textAlignment() : 0;
}

void LumoArrtibutedLabel::setTextAlignment(std::uint8_t alignment)
{
    if (textContainer_)
        textContainer_->setTextAlignment(alignment);
    contentChanged(false);
}

std::uint8_t LumoArrtibutedLabel::lineBreakMode() const
{
    return textContainer_ ? textContainer_->lineBreakMode() : 0;
}

void LumoArrtibutedLabel::setLineBreakMode(std::uint8_t mode)
{
    if (textContainer_)
        textContainer_->setLineBreakMode(mode);
    contentChanged(false);
}

double LumoArrtibutedLabel::textHeight() const
{
    return textContainer_ ? textContainer_->textHeight() : 0;
}

void LumoArrtibutedLabel::addTextStorage(Storage storage)
{
    if (textContainer_)
        textContainer_->addTextStorage(std::move(storage));
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void LumoArrtibutedLabel::addTextStorageArray(const std::vector<Storage>& storages)
{
    if (textContainer_)
        textContainer_->addTextStorageArray(storages);
    contentChanged(true);
}

void LumoArrtibutedLabel::appendText(std::string_view text)
{
    if (textContainer_)
        textContainer_->appendText(text);
    contentChanged(true);
}

void LumoArrtibutedLabel::appendTextAttributedString(const AttributedString& text)
{
    if (textContainer_)
        textContainer_->appendTextAttributedString(text);
    contentChanged(true);
}

void LumoArrtibutedLabel::appendTextStorage(const Storage& storage)
{
    // An empty storage is ignored before it reaches the container.
    if (!storage)
        return;
    if (textContainer_)
        textContainer_->appendTextStorage(storage);
    contentChanged(true);
}

void LumoArrtibutedLabel::appendTextStorageArray(const std::vector<Storage>& storages)
{
    if (textContainer_)
        textContainer_->appendTextStorageArray(storages);
    contentChanged(true);
}

void LumoArrtibutedLabel::addView(std::shared_ptr<kit::View> view, Range range, std::uint64_t alignment)
{
    // The view is only recorded in the container here. It appears when drawTextStorage hands its
    // storage this label as owner and a rectangle to fill.
    if (textContainer_)
        textContainer_->addView(std::move(view), range, alignment);
    contentChanged(true);
}

void LumoArrtibutedLabel::appendView(std::shared_ptr<kit::View> view, std::uint64_t alignment)
{
    if (textContainer_)
        textContainer_->appendView(std::move(view), alignment);
    contentChanged(true);
}

// --- Resets -----------------------------------------------------------------------------------

void LumoArrtibutedLabel::resetAllAttributed()
{
    // Iterates over a copy because each removal changes the label's own list. All subviews go, not
    // just the inline ones, so a subview added from outside does not survive a change of text.
    std::vector<std::shared_ptr<kit::View>> views = subviews();
    for (const auto& view : views)
        view->removeFromSuperview();
    removeSingleTapGesture();
    removeLongPressGesture();
}

void LumoArrtibutedLabel::resetFramesetter()
{
    // Drops the stored rectangles and the laid-out frame, so the next pass builds both from the
    // string as it is now. Needed after a colour change inside the string, since the old frame
    // still carries the old colours.
    if (textContainer_) {
        textContainer_->resetRectDictionary();
        textContainer_->resetFrameRef();
    }
    setNeedsDisplay();
}

// --- Sizing -----------------------------------------------------------------------------------

std::int32_t LumoArrtibutedLabel::getHeightWithWidth(double width) const
{
    return textContainer_ ? textContainer_->getHeightWithFramesetter(nullptr, width) : 0;
}

kit::Size LumoArrtibutedLabel::sizeThatFits(kit::Size) const
{
    // The proposed size is ignored. The answer keeps the label's current width, so with a frame
    // 200 wide it is 200 by the height the text needs at 200; set the width before asking.
    double width = frame().width();
    return {width, static_cast<double>(getHeightWithWidth(width))};
}

kit::Size LumoArrtibutedLabel::intrinsicContentSize() const
{
    // Uses the preferred width and not the frame, so the size can be asked before the label has
    // been laid out.
    return {preferredMaxLayoutWidth_, static_cast<double>(getHeightWithWidth(preferredMaxLayoutWidth_))};
}

void LumoArrtibutedLabel::setFrameWithOrign(kit::Point origin, double width)
{
    // Measures for the new width and sets the frame once, so the label does not pass through a
    // frame with the old height.
    setFrame({origin.x, origin.y, width, static_cast<double>(getHeightWithWidth(width))});
}

// --- Drawing ----------------------------------------------------------------------------------

void LumoArrtibutedLabel::layoutSubviews()
{
    kit::View::layoutSubviews();
    // A label without a width yet keeps its container unlaid, so the first real size counts.
    if (!textContainer_ || !textContainer_->attString() || bounds().width() <= 0)
        return;
    // The storages need the rectangles found by this layout, so it comes before drawTextStorage.
    textContainer_->createTextContainerWithContentSize(bounds().size);
    drawTextStorage();
}

void LumoArrtibutedLabel::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    // An empty string stops here, although layoutSubviews lets it through.
    if (!textContainer_ || !textContainer_->attString() || textContainer_->attString()->isEmpty()
        || bounds().width() <= 0)
        return;
    // The frame is dereferenced on the next line, so the container must be laid out for the
    // current bounds first.
    textContainer_->createTextContainerWithContentSize(bounds().size);
    const graphics::TextFrame& frame = *textContainer_->frameRef();

    double offset = 0;
    // With 100 points of room and text 60 high, centring shifts by 20 and bottom alignment by 40.
    // Text taller than the room gives 0, so its first line stays visible.
    if (verticalAlignment_ == 1)
        offset = std::max((rect.height() - textContainer_->textHeight()) / 2, 0.0);
    else if (verticalAlignment_ == 2)
        offset = std::max(rect.height() - textContainer_->textHeight(), 0.0);

    {
        // The flipped coordinates end with this block. drawTextStorage below works in the view's
        // own coordinates, with y pointing down.
        graphics::Context::StateGuard guard(context);
        // Text frames count y upwards from the bottom. With height 100 and offset 20, a baseline
        // at 90 lands at 120 - 90 = 30 from the top.
        context.translate(0, offset + bounds().height());
        context.scale(1, -1);
        // Painted before the text so that the letters lie over the coloured area. With no link
        // touched the range is empty and nothing is filled.
        if (highlightedLinkBackgroundColor_ && textContainer_->existLinkRectDictionary())
            drawSelectionAreaFrame(context, frame, clickLinkRange_, *highlightedLinkBackgroundColor_);
        drawText(context, frame, rect);
    }
    drawTextStorage();
}

void LumoArrtibutedLabel::drawText(graphics::Context& context, const graphics::TextFrame& frame, const kit::Rect& rect) const
{
    // Without a line limit the frame can be drawn whole. With one, the lines are drawn singly,
    // since the last may have to be replaced by a truncated line.
    if (textContainer_->numberOfLines() < 1) {
        context.drawTextFrame(frame);
        return;
    }
    for (const DrawnLine& drawn : linesToDraw(frame, rect)) {
        context.setTextPosition(drawn.origin);
        context.drawTextLine(drawn.line);
    }
}

std::vector<LumoArrtibutedLabel::DrawnLine> LumoArrtibutedLabel::linesToDraw(
    const graphics::TextFrame& frame, const kit::Rect& rect) const
{
    std::vector<DrawnLine> drawn;
    const auto& lines = frame.lines();
    std::vector<graphics::Point> origins = frame.lineOrigins();
    std::int64_t limit = textContainer_ ? textContainer_->numberOfLines() : 0;
    const AttributedString* string = textContainer_ ? textContainer_->attString() : nullptr;
    // No limit means that each line is taken over unchanged at its own origin.
    if (limit < 1 || !string) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            drawn.push_back({origins[i], lines[i]});
        return drawn;
    }
    // The limit is at least 1 here, so the cast to an unsigned type cannot wrap. Fewer lines than
    // the limit are all drawn.
    std::size_t count = std::min(static_cast<std::size_t>(limit), lines.size());
    for (std::size_t i = 0; i < count; ++i) {
        const graphics::TextLine& line = lines[i];
        Range lineRange = line.stringRange();
        bool truncate = i + 1 == count && textContainer_->lineBreakMode() == kTruncateTail
            && lineRange.end() < string->length();
        if (!truncate) {
            drawn.push_back({origins[i], line});
            continue;
        }
        // The last permitted line ends in "…" with the attributes of its last character.
        graphics::TextAttributes lastAttributes
            = lineRange.isEmpty() ? graphics::TextAttributes{} : string->attributesAt(lineRange.end() - 1);
        AttributedString token(kEllipsis, lastAttributes);
        AttributedString copy = string->substring(lineRange);
        // Gives up the last character for the ellipsis, so 20 characters become 19 and "…". An
        // empty line has none to give and becomes the ellipsis alone.
        if (!copy.isEmpty())
            copy.deleteCharacters({copy.length() - 1, 1});
        copy.append(token);
        graphics::TextLine tokenLine = graphics::TextLine::create(token);
        // The ellipsis may be wider than the character it replaced, so the new line is cut to the
        // width again, with the same ellipsis as its end mark.
        std::optional<graphics::TextLine> cut
            = graphics::TextLine::create(copy).truncated(rect.width(), graphics::TruncationType::End, tokenLine);
        // When no truncated line can be made, the ellipsis alone takes its place.
        drawn.push_back({origins[i], cut ? *cut : tokenLine});
    }
    return drawn;
}

void LumoArrtibutedLabel::drawTextStorage()
{
    // The container is not tested here; both callers have done so and laid it out. Storages that
    // do not draw themselves are skipped.
    textContainer_->enumerateDrawRectDictionaryUsingBlock([this](const Storage& storage, const graphics::Rect& rect) {
        auto* draw = dynamic_cast<LumoDrawStorageProtocol*>(storage.get());
        if (!draw)
            return;
        // The owner is set before the draw call, because a view storage needs to know the label in
        // which to put its view.
        if (auto* view = dynamic_cast<LumoViewStorageProtocol*>(storage.get()))
            view->setOwnerView(this);
        // The margin is part of the space reserved in the text, so it is taken off before the
        // storage draws.
        draw->drawStorageWithRect(rect.inset(draw->margin()));
    });
    // Done after each pass, since a new layout may have added the first run or removed the last.
    updateGestures();
}

bool LumoArrtibutedLabel::isPosition(std::size_t position, Range range)
{
    // The end is excluded: 5 to 8 holds 5, 6 and 7. A position at a line break therefore belongs
    // to the following line alone, and an empty range holds nothing.
    return position >= range.location && position < range.end();
}

void LumoArrtibutedLabel::drawSelectionAreaFrame(
    graphics::Context& context, const graphics::TextFrame& frame, Range range, graphics::Color color) const
{
    const AttributedString* string = textContainer_->attString();
    // A highlight that no longer fits the text is not drawn.
    if (!string || range.isEmpty() || !range.fitsIn(string->length()))
        return;
    std::size_t start = range.location;
    std::size_t end = range.end();
    const auto& lines = frame.lines();
    std::vector<graphics::Point> origins = frame.lineOrigins();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const graphics::TextLine& line = lines[i];
        Range lineRange = line.stringRange();
        graphics::TypographicBounds bounds = line.typographicBounds();
        double x0 = origins[i].x;
        // An origin is the line's baseline and y points up here, so the rectangle starts at the
        // descent below it: baseline 80, descent 3 and ascent 12 give 77 to 92.
        double y = origins[i].y - bounds.descent;
        double height = bounds.ascent + bounds.descent;
        bool startIn = isPosition(start, lineRange);
        bool endIn = isPosition(end, lineRange);
        if (startIn && endIn) {
            double from = line.offsetForStringIndex(start);
            fillSelectionAreaInRect(
                context, {x0 + from, y, line.offsetForStringIndex(end) - from, height}, color);
            // The range lies within this one line, so no later line can hold part of it.
            return;
        }
        // Also taken when the range ends exactly at the line's end, since that position counts for
        // the next line, where the filled width is then 0.
        if (startIn) {
            double from = line.offsetForStringIndex(start);
            fillSelectionAreaInRect(context, {x0 + from, y, bounds.width - from, height}, color);
        } else if (start < lineRange.location && end >= lineRange.end()) {
            fillSelectionAreaInRect(context, {x0, y, bounds.width, height}, color);
        } else if (start < lineRange.location && endIn) {
            fillSelectionAreaInRect(context, {x0, y, line.offsetForStringIndex(end), height}, color);
        }
    }
}

void LumoArrtibutedLabel::fillSelectionAreaInRect(graphics::Context& context, const graphics::Rect& rect, graphics::Color color)
{
    context.setFillColor(color);
    context.fillRect(rect);
}

// --- Recognisers ------------------------------------------------------------------------------

void LumoArrtibutedLabel::updateGestures()
{
    // Without any run to hit, both recognisers go, and the label does not hold up touches meant
    // for others.
    if (!textContainer_ || !textContainer_->existRunRectDictionary()) {
        removeSingleTapGesture();
        removeLongPressGesture();
        return;
    }
    if (delegateFlags_.textStorageClickedAtPoint)
        addSingleTapGesture();
    else
        removeSingleTapGesture();
    if (delegateFlags_.textStorageLongPressedOnStateAtPoint)
        addLongPressGesture();
    else
        removeLongPressGesture();
}

void LumoArrtibutedLabel::addSingleTapGesture()
{
    // This is called on each layout and draw. Keeping an attached recogniser means a redraw in the
    // middle of a touch does not replace the one tracking it.
    if (singleTapGuesture_)
        return;
    // The label owns the recogniser, so a strong reference in its callback would form a cycle and
    // keep both alive.
    auto weak = std::weak_ptr<kit::View>(weak_from_this());
    singleTapGuesture_ = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<LumoArrtibutedLabel>(weak.lock()))
            self->singleTap(recognizer);
    });
    // The delegate pointer shares ownership with the label but points to its
    // GestureRecognizerDelegate base. A label not owned by a shared pointer gets no delegate, and
    // its taps are then not filtered by position.
    if (auto self = weak_from_this().lock())
        singleTapGuesture_->setDelegate(
            std::shared_ptr<kit::GestureRecognizerDelegate>(self, static_cast<kit::GestureRecognizerDelegate*>(this)));
    addGestureRecognizer(singleTapGuesture_);
}

void LumoArrtibutedLabel::removeSingleTapGesture()
{
    if (!singleTapGuesture_)
        return;
    // Detached from the view while the pointer is still valid; the reset afterwards lets
    // addSingleTapGesture create a new one.
    removeGestureRecognizer(singleTapGuesture_.get());
    singleTapGuesture_.reset();
}

void LumoArrtibutedLabel::addLongPressGesture()
{
    if (longPressGuesture_)
        return;
    auto weak = std::weak_ptr<kit::View>(weak_from_this());
    longPressGuesture_ = std::make_shared<kit::LongPressGestureRecognizer>([weak](kit::GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<LumoArrtibutedLabel>(weak.lock()))
            self->longPress(recognizer);
    });
    addGestureRecognizer(longPressGuesture_);
}

void LumoArrtibutedLabel::removeLongPressGesture()
{
    if (!longPressGuesture_)
        return;
    removeGestureRecognizer(longPressGuesture_.get());
    longPressGuesture_.reset();
}

bool LumoArrtibutedLabel::gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer& recognizer, const kit::Touch& touch)
{
    // Only the tap is filtered. It takes a touch only when a run lies under it, which leaves taps
    // on plain text to other recognisers.
    if (&recognizer != singleTapGuesture_.get())
        return true;
    return textContainer_ && textContainer_->enumerateRunRectContainPoint(touch.locationIn(this), frame().height());
}

void LumoArrtibutedLabel::singleTap(kit::GestureRecognizer& recognizer)
{
    kit::Point point = recognizer.locationIn(this);
    if (!textContainer_)
        return;
    // The hit test is repeated here because the callback needs the storage, not just the fact that
    // there is one. Each storage reported under the point is passed on.
    textContainer_->enumerateRunRectContainPoint(point, frame().height(), [&](const Storage& storage) {
        // Locked at the moment of the call: the delegate may have gone since its flags were
        // stored.
        auto delegate = delegate_.lock();
        if (delegate && delegateFlags_.textStorageClickedAtPoint)
            delegate->attributedLabel(*this, storage, point);
    });
}

void LumoArrtibutedLabel::longPress(kit::GestureRecognizer& recognizer)
{
    kit::Point point = recognizer.locationIn(this);
    if (!textContainer_)
        return;
    // Runs for each state the recogniser reports. The state is passed along so that the delegate
    // can tell the start of a press from its end.
    textContainer_->enumerateRunRectContainPoint(point, frame().height(), [&](const Storage& storage) {
        auto delegate = delegate_.lock();
        if (delegate && delegateFlags_.textStorageLongPressedOnStateAtPoint)
            delegate->attributedLabel(*this, storage, recognizer.state(), point);
    });
}

// --- Link highlighting ------------------------------------------------------------------------

Storage LumoArrtibutedLabel::linkAt(kit::Point point) const
{
    // Stays null when no link is hit; if several are reported, the last one counts.
    Storage hit;
    if (textContainer_ && textContainer_->existLinkRectDictionary())
        textContainer_->enumerateLinkRectContainPoint(
            point, frame().height(), [&](const Storage& storage) { hit = storage; });
    return hit;
}

void LumoArrtibutedLabel::highlightLink(const Storage& storage)
{
    // Finds the colour to put back later: the link's own, or else the container's link colour. The
    // storage comes from linkAt, which finds one only when there is a container, so neither is
    // tested here.
    std::optional<graphics::Color> color;
    if (auto* link = dynamic_cast<LumoLinkStorageProtocol*>(storage.get()))
        color = link->textColor();
    if (!color)
        color = textContainer_->linkColor();
    setHighlightLinkWithSaveLinkColor(color, storage->realRange());
}

void LumoArrtibutedLabel::touchesBegan(const kit::Touches& touches)
{
    // A touch that begins on a link is not passed to the base class; one that begins elsewhere is,
    // and leaves no highlight.
    Storage link = touches.empty() ? nullptr : linkAt(touches.front()->locationIn(this));
    if (!link) {
        kit::View::touchesBegan(touches);
        return;
    }
    highlightLink(link);
}

void LumoArrtibutedLabel::touchesMoved(const kit::Touches& touches)
{
    kit::View::touchesMoved(touches);
    if (touches.empty() || !textContainer_ || !textContainer_->existLinkRectDictionary())
        return;
    Storage link = linkAt(touches.front()->locationIn(this));
    if (link) {
        // Moving within the same link changes nothing, which avoids laying the text out again for
        // each small movement.
        if (link->realRange() == clickLinkRange_)
            return;
        // The old link gets its colour back before highlightLink overwrites both the saved colour
        // and the range. A touch that began outside any link and slides onto one has no saved
        // colour and goes straight to the highlight.
        if (saveLinkColor_ && textContainer_->attString())
            NSMutableAttributedStringCoreText::addAttributeTextColor(
                *textContainer_->attString(), saveLinkColor_, clickLinkRange_);
        highlightLink(link);
    } else if (!clickLinkRange_.isEmpty()) {
        // The finger has left the link, so the highlight goes although the touch continues.
        resetHighLightLink();
    }
}

void LumoArrtibutedLabel::touchesEnded(const kit::Touches& touches)
{
    kit::View::touchesEnded(touches);
    // Only the highlight ends here; the click itself is reported by the tap recogniser.
    if (!clickLinkRange_.isEmpty())
        resetHighLightLink();
}

void LumoArrtibutedLabel::touchesCancelled(const kit::Touches& touches)
{
    kit::View::touchesCancelled(touches);
    // A touch taken over by a recogniser or a scroll view ends here and not in touchesEnded, so
    // the highlight must be cleared here too.
    if (!clickLinkRange_.isEmpty())
        resetHighLightLink();
}

void LumoArrtibutedLabel::setHighlightLinkWithSaveLinkColor(std::optional<graphics::Color> color, Range range)
{
    AttributedString* string = textContainer_ ? textContainer_->attString() : nullptr;
    // A range beyond the end of the string, as after a change to shorter text, is dropped before
    // any attribute is written.
    if (!string || !range.fitsIn(string->length())) {
        clickLinkRange_ = {};
        return;
    }
    clickLinkRange_ = range;
    // The highlight colour is written into the container's string, so the former colour must be
    // saved and the frame rebuilt. Without a highlight colour a redraw is enough, as only the
    // background changes.
    if (highlightedLinkColor_) {
        NSMutableAttributedStringCoreText::addAttributeTextColor(*string, highlightedLinkColor_, range);
        saveLinkColor_ = color;
        resetFramesetter();
    } else {
        setNeedsDisplay();
    }
}

void LumoArrtibutedLabel::resetHighLightLink()
{
    if (highlightedLinkColor_) {
        // Restoring needs the range of the highlighted link, so clickLinkRange_ is cleared only
        // afterwards. The saved colour is dropped so that it cannot be applied to a later link.
        if (saveLinkColor_ && textContainer_ && textContainer_->attString()) {
            NSMutableAttributedStringCoreText::addAttributeTextColor(
                *textContainer_->attString(), saveLinkColor_, clickLinkRange_);
            saveLinkColor_.reset();
        }
        clickLinkRange_ = {};
        resetFramesetter();
    } else {
        clickLinkRange_ = {};
        setNeedsDisplay();
    }
}
