/*
 * Builds a row of title buttons, keeps one index as the selection, and turns taps and red-point
 * notifications into changes on those buttons. Each button's tag is its position in the title
 * list, so a tap goes from the button through clickButton to setSelectedSegmentIndex, which
 * restyles the whole row, and then to the stored value-changed action. Notifications take another
 * path: the message's objType is resolved to a page configuration, whose page code picks the
 * buttons to change. Buttons start at zero size and get their places in setFrame.
 */
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"

#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"

namespace {
constexpr double kTitleFontSize = 15;
constexpr double kUnselectedTitleAlpha = 0.6;
} // namespace

LumoPlatSegmentedControl::LumoPlatSegmentedControl(Titles items, PageCodes pageCodes)
{
    setupWithItems(std::move(items), std::move(pageCodes));
}

LumoPlatSegmentedControl::~LumoPlatSegmentedControl()
{
    // Both notification handlers capture a plain this, so they must be gone before the control's
    // members are destroyed. The key is the same this that was passed as the last argument of
    // addObserver.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<LumoPlatSegmentedControl> LumoPlatSegmentedControl::initWithItems(
    const std::vector<std::vector<std::string>>& items)
{
    return initWithItems(items.size() > 0 ? items[0] : Titles{}, items.size() > 1 ? items[1] : PageCodes{});
}

void LumoPlatSegmentedControl::setupWithItems(Titles items, PageCodes pageCodes)
{
    segmentedItems_ = std::move(items);
    canTouch_ = true;
    // The base setter skips the restyling that this class's setTintColor adds; styling waits until
    // the buttons, fonts and text colour below are in place.
    kit::View::setTintColor(LumoKitStyle::themeColor());
    textColor_ = LumoKitStyle::kTitleTextColor;
    selectedTextFont_ = graphics::Font::system(kTitleFontSize);
    unselectedTextFont_ = graphics::Font::system(kTitleFontSize);
    segmentPadding_ = 0;
    pageCodes_ = std::move(pageCodes);
    platButtons_.clear();

    for (std::size_t i = 0; i < segmentedItems_.size(); ++i) {
        // With three titles and one page code, segments 1 and 2 keep this default Text.
        foundation::Text code;
        if (i < pageCodes_.size())
            code = pageCodes_[i];
        auto button = LumoPlatButton::initWithSize({0, 0}, code);
        button->setTitle(segmentedItems_[i]);
        // Selection and tap handling compare this tag with the selected index, so it must stay
        // equal to the button's position in platButtons_.
        button->setTag(static_cast<int>(i));
        // platButtons() hands out shared pointers, so a button can outlive the control; hence the
        // handler is tied weakly to the control's lifetime.
        button->addAction(
            kit::ControlEvent::TouchUpInside,
            foundation::bindWeak(lifetime().weak(),
                [this](kit::Control& sender) { clickButton(static_cast<LumoPlatButton&>(sender)); }),
            this);
        addSubview(button);
        platButtons_.push_back(std::move(button));
    }
    // The segments start styled for the first selection, so no title shows in the custom
    // button's white and no underline shows under an unselected segment.
    setSelectedSegmentIndex(selectedSegmentIndex_);

    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(
        LumoRedPointNotifications::NotificationCreateRedPoint,
        [this](const foundation::Notification& note) { checkOnRedPointWithMessage(note.object.value(), kRedPointCreate); },
        {}, this);
    center.addObserver(
        LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint,
        [this](const foundation::Notification& note) { checkOnRedPointWithMessage(note.object.value(), kRedPointRemove); },
        {}, this);
}

void LumoPlatSegmentedControl::setFrame(const kit::Rect& frame)
{
    kit::Control::setFrame(frame);
    const auto n = static_cast<double>(platButtons_.size());
    if (n == 0)
        return;
    // Reads the bounds that the base call above has just updated. A width of 210 with three
    // buttons and a padding of 6 gives (210 - 12) / 3 = 66 each, at x 0, 72 and 144. The empty
    // case has returned already, which keeps n from being a zero divisor.
    const double width = (bounds().size.width - (n - 1) * segmentPadding_) / n;
    const double height = bounds().size.height;
    double x = 0;
    for (const auto& button : platButtons_) {
        UIViewFrame::setSize(*button, {width, height});
        UIViewFrame::setOrigin(*button, {x, 0});
        x += width + segmentPadding_;
    }
}

void LumoPlatSegmentedControl::setSelectedSegmentIndex(long index)
{
    // The index is stored without a range check; one that matches no tag leaves every segment in
    // the unselected style.
    selectedSegmentIndex_ = index;
    const graphics::Color tint = tintColor();
    for (const auto& button : platButtons_) {
        auto& line = *button->bottomLineView();
        if (button->tag() == index) {
            button->setTitleColor(tint);
            button->titleLabel()->setFont(selectedTextFont_);
            line.setHidden(hiddenBottomLine_);
            line.setBackgroundColor(tint);
        } else {
            button->setTitleColor(textColor_.withAlpha(kUnselectedTitleAlpha));
            button->titleLabel()->setFont(unselectedTextFont_);
            line.setHidden(true);
        }
    }
}

void LumoPlatSegmentedControl::setSegmentTitle(const std::string& title, long index)
{
    // The check against the titles also covers platButtons_, because setup adds exactly one button
    // per title.
    if (index < 0 || static_cast<std::size_t>(index) >= segmentedItems_.size())
        return;
    segmentedItems_[static_cast<std::size_t>(index)] = title;
    platButtons_[static_cast<std::size_t>(index)]->setTitle(title);
}

void LumoPlatSegmentedControl::setTintColor(graphics::Color color)
{
    kit::View::setTintColor(color);
    // Selecting the same index again pushes the new colour into the buttons without running the
    // value-changed action.
    setSelectedSegmentIndex(selectedSegmentIndex_);
}

void LumoPlatSegmentedControl::setBackgroundColor(graphics::Color color)
{
    backgroundColor_ = color;
    setSelectedSegmentIndex(selectedSegmentIndex_);
}

void LumoPlatSegmentedControl::addAction(kit::ControlEvents events, Action action, const void*)
{
    // The comparison is exact, so a mask that joins ValueChanged with another event is ignored
    // too. An empty action switches reporting off, as clickButton tests it before the call.
    if (events != kit::ControlEvent::ValueChanged)
        return;
    valueChanged_ = std::move(action);
}

void LumoPlatSegmentedControl::clickButton(LumoPlatButton& button)
{
    if (!canTouch_)
        return;
    if (button.tag() == selectedSegmentIndex_) {
        // The locked pointer keeps the delegate alive across both calls. A repeated tap never
        // reaches the value-changed action.
        auto delegate = delegate_.lock();
        if (delegate && delegate->answersSelectedItemWithSegmentIndex() && hiddenBottomLine_)
            delegate->selectedItemWithSegmentIndex(selectedSegmentIndex_);
        return;
    }
    // The selection changes before the action runs, because the action receives only the control
    // and has to read the new index from it.
    setSelectedSegmentIndex(button.tag());
    if (valueChanged_) {
        // The action may replace itself; run a copy.
        auto action = valueChanged_;
        action(*this);
    }
}

void LumoPlatSegmentedControl::checkOnRedPointWithMessage(const foundation::Json& message, long operationType)
{
    const foundation::JsonReader reader(message);
    const std::string objType = reader["objType"].stringValue();
    std::shared_ptr<LumoModulePageConfig> config;
    if (auto appConfig = LumoConfig::sharedConfig().appConfig())
        config = appConfig->checkFunctionWithFunctionCode(objType);
    if (!config) {
        if (!LumoPlatButton::isCommunityTopicPageCode(objType))
            return;
        config = std::make_shared<LumoModulePageConfig>();
        config->pageCode = objType;
        config->name = kCommunityTopicPageName;
    }
    checkCacheDBOperation(operationType, config, reader["objId"].stringValue());
}

void LumoPlatSegmentedControl::checkCacheDBOperation(
    long operationType, const std::shared_ptr<LumoModulePageConfig>& config, const std::string& objID)
{
    if (!config)
        return;
    if (operationType == kRedPointRemove)
        redPointRemoveOperationTypeWithConfig(*config, objID);
    else if (operationType == kRedPointCreate)
        redPointCreateOperationTypeWithConfig(*config, objID);
}

void LumoPlatSegmentedControl::redPointCreateOperationTypeWithConfig(const LumoModulePageConfig& config, const std::string&)
{
    if (!config.pageCode.hasValue())
        return;
    // The notification alone raises no point: the push record must already be stored when it is
    // posted, or the loop below finds no match.
    const auto records = LumoCacheDatabase::shareInstance().queryCacheDBAllData();
    if (!records)
        return;
    for (const auto& record : *records) {
        if (!(record.objType == config.pageCode.str()))
            continue;
        // Two stored records of one code call createRedRound twice on the same button; the second
        // call changes nothing.
        for (const auto& button : platButtons_)
            if (button->pageCode() == config.pageCode.str())
                button->createRedRound();
    }
}

void LumoPlatSegmentedControl::redPointRemoveOperationTypeWithConfig(const LumoModulePageConfig& config, const std::string&)
{
    if (!config.pageCode.hasValue())
        return;
    // The database is not consulted here. A sender should delete the records first, since a record
    // left behind can bring the point back when the button's size next changes.
    for (const auto& button : platButtons_)
        if (button->pageCode() == config.pageCode.str())
            button->removeRedRound();
}
