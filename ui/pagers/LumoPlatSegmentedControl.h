#pragma once

// The segmented bar of the page containers: equal-width title buttons (LumoPlatButton) laid
// out left to right with a gap between them, the selected title and its underline in the tint
// colour (the theme colour unless told otherwise), the others in the text colour at alpha 0.6.
//
// Changes of segment by a tap go to one value-changed target (a later one replaces it); a
// selection made in code tells nobody. A tap on the selected segment goes to the delegate, and
// only when the underline is hidden. Each segment with a page code shows a red point while a
// push record of that code is stored: the control raises points on NotificationCreateRedPoint
// and drops them on NotificationRemoveSegmentVCRedPoint, for the page codes that the
// application's module configuration knows (and the community topic pages). The control
// observes both notifications from its creation until it is released.
#include "ui/pagers/LumoPlatButton.h"

#include "app/config/LumoModulePageConfig.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Control.h"

#include <memory>
#include <string>
#include <vector>

class LumoPlatSegmentedControlItemSelectedDelegate {
public:
    virtual ~LumoPlatSegmentedControlItemSelectedDelegate() = default;
    // The selected segment was tapped again (only while the underline is hidden).
    virtual void selectedItemWithSegmentIndex(long /*index*/) {}
    // Whether the delegate takes the call above; a delegate that ignores repeated taps says no.
    virtual bool answersSelectedItemWithSegmentIndex() const { return true; }
};

class LumoPlatSegmentedControl : public kit::Control {
public:
    using Titles = std::vector<std::string>;
    using PageCodes = std::vector<std::string>;

    // Operations of checkOnRedPointWithMessage.
    static constexpr long kRedPointCreate = 1;
    static constexpr long kRedPointRemove = 2;
    // The page name of the stand-in configuration of the community topic pages.
    static constexpr const char* kCommunityTopicPageName = "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";

    // Titles and the page code of each (none at all, or one per title).
    LumoPlatSegmentedControl(Titles items, PageCodes pageCodes = {});
    ~LumoPlatSegmentedControl() override;

    // [titles, page codes]; a missing element counts as an empty list.
    static std::shared_ptr<LumoPlatSegmentedControl> initWithItems(const std::vector<std::vector<std::string>>& items);
    static std::shared_ptr<LumoPlatSegmentedControl> initWithItems(Titles items, PageCodes pageCodes)
    {
        return std::make_shared<LumoPlatSegmentedControl>(std::move(items), std::move(pageCodes));
    }

    // Lays the buttons out: each (width - (n - 1) * padding) / n wide and as high as the control.
    void setFrame(const kit::Rect& frame) override;

    const Titles& segmentedItems() const { return segmentedItems_; }
    const PageCodes& pageCodes() const { return pageCodes_; }
    const std::vector<std::shared_ptr<LumoPlatButton>>& platButtons() const { return platButtons_; }
    unsigned long numberOfSegments() const { return segmentedItems_.size(); }

    long selectedSegmentIndex() const { return selectedSegmentIndex_; }
    // Selects and restyles the segments; tells no target.
    virtual void setSelectedSegmentIndex(long index);
    // Changes a title; an index at or beyond the number of titles is ignored.
    void setSegmentTitle(const std::string& title, long index);

    // The selected title and underline colour; restyles.
    void setTintColor(graphics::Color color);
    graphics::Color textColor() const { return textColor_; }
    void setTextColor(graphics::Color color) { textColor_ = color; }
    const graphics::Font& selectedTextFont() const { return selectedTextFont_; }
    void setSelectedTextFont(graphics::Font font) { selectedTextFont_ = std::move(font); }
    const graphics::Font& unselectedTextFont() const { return unselectedTextFont_; }
    void setUnselectedTextFont(graphics::Font font) { unselectedTextFont_ = std::move(font); }
    double segmentPadding() const { return segmentPadding_; }
    // Takes effect at the next setFrame.
    void setSegmentPadding(double padding) { segmentPadding_ = padding; }
    bool hiddenBottomLine() const { return hiddenBottomLine_; }
    // Takes effect at the next selection.
    void setHiddenBottomLine(bool hidden) { hiddenBottomLine_ = hidden; }
    bool canTouch() const { return canTouch_; }
    void setCanTouch(bool canTouch) { canTouch_ = canTouch; }
    // Kept as the control's property; the control itself stays transparent. Restyles.
    graphics::Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(graphics::Color color);

    std::shared_ptr<LumoPlatSegmentedControlItemSelectedDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoPlatSegmentedControlItemSelectedDelegate>& delegate)
    {
        delegate_ = delegate;
    }

    // Only value-changed actions are kept, and only the latest; other events are ignored.
    void addAction(kit::ControlEvents events, Action action, const void* owner = nullptr) override;

    // What a tap on a segment does.
    virtual void clickButton(LumoPlatButton& button);

    // Red points. The message is {objType: page code, objId: object id}; the operation is
    // kRedPointCreate or kRedPointRemove.
    void checkOnRedPointWithMessage(const foundation::Json& message, long operationType);
    void checkCacheDBOperation(
        long operationType, const std::shared_ptr<LumoModulePageConfig>& config, const std::string& objID);
    // Points on the segments of the page while push records of it are stored.
    virtual void redPointCreateOperationTypeWithConfig(const LumoModulePageConfig& config, const std::string& objID);
    // Drops the points of the page's segments; the stored records stay.
    virtual void redPointRemoveOperationTypeWithConfig(const LumoModulePageConfig& config, const std::string& objID);

protected:
    void setupWithItems(Titles items, PageCodes pageCodes);

private:
    Titles segmentedItems_;
    PageCodes pageCodes_;
    std::vector<std::shared_ptr<LumoPlatButton>> platButtons_;
    long selectedSegmentIndex_ = 0;
    graphics::Color textColor_;
    graphics::Font selectedTextFont_;
    graphics::Font unselectedTextFont_;
    double segmentPadding_ = 0;
    bool hiddenBottomLine_ = false;
    bool canTouch_ = true;
    graphics::Color backgroundColor_ = graphics::Color::clear();
    std::weak_ptr<LumoPlatSegmentedControlItemSelectedDelegate> delegate_;
    Action valueChanged_;
};
