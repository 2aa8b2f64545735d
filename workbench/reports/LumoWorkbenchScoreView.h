#pragma once

// The scoring panel of a photo field of a display report ("评分"): three grades shown as
// pictures (3, 6 and 10), a written evaluation ("请输入评价") and "提交", enabled exactly while a
// grade is selected. A field scored before opens on its grade and remark. The panel knows
// nothing of requests: "提交" hides it and hands the grade value and the evaluation to the
// caller; the close button hides it and tells the caller. A tap on the dark mask only ends
// editing; the panel rises above the keyboard. Main thread only.
#include "ui/alerts/LumoBaseCustomAlertView.h"
#include "ui/alerts/LumoTitleView.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/text/TextView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ElementsItemsRecordVo;

// One grade: its picture fills the cell.
class LumoWorkbenchScoreCell : public kit::CollectionViewCell {
public:
    explicit LumoWorkbenchScoreCell(std::string reuseIdentifier = {});

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::string& image() const { return image_; }
    // Shows the picture of the name (also when highlighted).
    void setImage(const std::string& name);

private:
    std::shared_ptr<kit::ImageView> imageView_;
    std::string image_;
};

class LumoWorkbenchScoreView : public LumoBaseCustomAlertView,
                               public kit::CollectionViewDataSource,
                               public kit::CollectionViewDelegate,
                               public kit::TextViewDelegate {
public:
    using SubmitBlock = std::function<void(unsigned long score, const std::optional<std::string>& comment)>;

    static constexpr const char* kTitle = "评分";
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr const char* kPlaceholder = "请输入评价";
    static constexpr const char* kCellIdentifier = "LumoCustomScoreIdentifier";
    static constexpr double kWidthRatio = 0.86;
    static constexpr double kHeightRatio = 0.55;
    static constexpr double kItemSpacing = 24.8;
    static constexpr double kMargin = 10;
    static constexpr double kSubmitHeight = 48;
    static constexpr double kSubmitBottom = 14;
    static constexpr double kTextHeight = 75;
    static constexpr double kTextGap = 20;
    static constexpr graphics::Color kGrey = graphics::Color::rgb(204, 204, 204);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(153, 153, 153);

    // One grade: its value, its pictures and whether it is selected.
    struct Grade {
        long value = 0;
        std::string image;
        std::string selectedImage;
        bool selected = false;
    };

    LumoWorkbenchScoreView() = default;

    // Makes, shows and wires a panel; the caller need not keep it.
    static std::shared_ptr<LumoWorkbenchScoreView> showScoreViewForElementsItem(
        const std::shared_ptr<ElementsItemsRecordVo>& item, SubmitBlock submit, std::function<void()> cancel);
    // Built for the score record (or none), not shown.
    static std::shared_ptr<LumoWorkbenchScoreView> initWithItem(const std::shared_ptr<ElementsItemsRecordVo>& item);

    void setup() override;
    void showAnimation();
    void hideAnimation();

    // The index of the grade of the value: 2 for 10, 1 for 6, 0 for 3, -1 otherwise.
    static long checkOnItemByScore(const foundation::Number& score);
    // Selects the grade of the value (nothing for any other value).
    void arrangeButtonsByScore(const foundation::Number& score);
    // Moves the panel to the top, animated.
    void keyBoardAnaimationByMoveY(double y);

    const std::vector<Grade>& buttons() const { return buttons_; }
    // The grade last selected or deselected: its selected flag and value.
    const std::optional<std::pair<bool, long>>& cache() const { return cache_; }
    const std::optional<std::string>& comment() const { return comment_; }
    const std::shared_ptr<LumoTitleView>& titleView() const { return titleView_; }
    const std::shared_ptr<kit::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<kit::TextView>& textView() const { return textView_; }
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    kit::Size size() const { return size_; }
    std::function<void()> didSelectedCancel;

    // Grades.
    long numberOfItems(kit::CollectionView&, long) override { return long(buttons_.size()); }
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    void didSelectItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    // Every change of the evaluation is taken.
    void textViewDidChange(kit::TextView& textView) override;

private:
    std::shared_ptr<LumoWorkbenchScoreView> self();
    // The submit button follows the cached selection.
    void updateSubmitEnabled();
    void close();
    void keyboardChanged(const kit::Rect& frame);

    std::vector<Grade> buttons_;
    std::optional<std::pair<bool, long>> cache_;
    std::optional<std::string> comment_;
    std::shared_ptr<LumoTitleView> titleView_;
    std::shared_ptr<kit::Button> submitButton_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    kit::Size size_;
};
