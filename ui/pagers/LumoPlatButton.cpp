/*
 * Draws a tab-like button with a line at its bottom edge and a red point beside its title when the
 * cache holds a record for its page code. The constructor creates the line, and each size change
 * refits it and then looks in the cache. A match leads to createRedRound, which keeps at most one
 * point until removeRedRound clears it.
 */
#include "ui/pagers/LumoPlatButton.h"

#include "ui/views/UIViewFrame.h"

#include "storage/LumoCacheDatabase.h"

#include "platform/kit/Label.h"

#include <algorithm>
#include <array>

namespace {
constexpr double kLineCornerRadius = 2;
constexpr double kPointSize = 9;
constexpr double kCommunityPointSize = 7;
// Room between the title's end and its red point.
constexpr double kPointGap = 1;

constexpr std::array<std::string_view, 3> kCommunityTopicPageCodes = {
    "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE",
    "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_NEW_TOPIC",
    "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC",
};
} // namespace

LumoPlatButton::LumoPlatButton(kit::Size size, foundation::Text pageCode)
    : kit::Button(kit::Rect{{0, 0}, size})
    , pageCode_(std::move(pageCode))
{
    setup();
}

bool LumoPlatButton::isCommunityTopicPageCode(std::string_view pageCode)
{
    for (auto code : kCommunityTopicPageCodes)
        if (code == pageCode)
            return true;
    return false;
}

void LumoPlatButton::setup()
{
    setClipsToBounds(true);
    bottomLineView_ = LumoLineView::initWithSize({kLineWidthRatio * bounds().size.width, kLineHeight});
    bottomLineView_->layer().setMasksToBounds(true);
    bottomLineView_->layer().setCornerRadius(kLineCornerRadius);
    resetLinePosition();
    addSubview(bottomLineView_);
}

void LumoPlatButton::resetLinePosition()
{
    // The line is centred on the bottom edge, so its lower half falls outside the button and is
    // clipped, leaving only the upper half visible.
    UIViewFrame::setPosition(*bottomLineView_, {bounds().size.width / 2, bounds().size.height}, {0.5, 0.5});
}

void LumoPlatButton::boundsSizeDidChange(kit::Size oldSize)
{
    kit::Button::boundsSizeDidChange(oldSize);
    UIViewFrame::setWidth(*bottomLineView_, kLineWidthRatio * bounds().size.width);
    resetLinePosition();
    checkCacheDBWithPageCode(pageCode_);
}

void LumoPlatButton::checkCacheDBWithPageCode(const foundation::Text& pageCode)
{
    // A button without a page code can match no record, so the cache is not queried.
    if (!pageCode.hasValue())
        return;
    const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData();
    if (!records)
        return;
    // Several records may match, but createRedRound returns early once a point exists, so only one
    // is added.
    for (const auto& record : *records)
        if (record.objType == pageCode.str())
            createRedRound();
}

void LumoPlatButton::createRedRound()
{
    if (redPointView_)
        return;
    // The point is placed by the title's frame, which the layout pass sets.
    layoutIfNeeded();
    const kit::Rect title = titleLabel()->frame();
    redPointView_ = LumoNotificationRedPointView::initWithFrame(kit::Rect{}, 0);
    addSubview(redPointView_);
    // Just past the title's top right, so it never covers the last character; kept inside the
    // button, which clips. The community topic pages' point is the smaller one.
    const double side = isCommunityTopicPageCode(pageCode_.str()) ? kCommunityPointSize : kPointSize;
    UIViewFrame::setSize(*redPointView_, {side, side});
    // With a button 80 wide and a 9-point side, a title ending at 60 puts the point at min(61, 71)
    // = 61; one ending at 78 gives min(79, 71) = 71, so the point ends exactly at the right edge.
    const double x = std::min(title.maxX() + kPointGap, bounds().size.width - side);
    UIViewFrame::setOrigin(*redPointView_, {x, title.midY() - 12});
}

void LumoPlatButton::removeRedRound()
{
    if (!redPointView_)
        return;
    redPointView_->removeRedPoint();
    redPointView_->removeFromSuperview();
    // Clearing the pointer lets a later cache check create a new point, since createRedRound tests
    // it.
    redPointView_.reset();
}
