#pragma once

// One activity card of the activity lists: a white rounded card 10 points inside the row with
// the activity's picture across its top, the name, the activity's time window and, for an
// activity the user joined, the join time. The card ends 5 points below its last line; a
// reused cell drops the join line of an earlier record.
//
// The read-state colouring (setSetGary with true) greys the texts of an activity the signed-in
// user has marked read. The row height comes from the table's template-cell height calculator,
// which sets only the record.
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoActivityManagerCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "identifiterActivity";
    static constexpr double kCardInset = 10;
    static constexpr double kTextInset = 10;
    static constexpr double kGap = 10;
    static constexpr double kCardEndBelowText = 5;
    static constexpr double kImageRatio = 0.353;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kReadTextColor = graphics::Color::rgb(170, 170, 170);
    static constexpr graphics::Color kCardBorderColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kSpacerColor = graphics::Color::rgb(204, 204, 204);

    LumoActivityManagerCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoActivityManagerItemInfo>& model() const { return model_; }
    // Stores the record and fills the texts (the picture too, unless only measuring).
    void setModel(std::shared_ptr<LumoActivityManagerItemInfo> model);
    // True colours the texts by the read mark of the record's activity; false changes nothing.
    void setSetGary(bool gary);
    bool setGary() const { return setGary_; }

    // Whether the signed-in user has a read mark for the activity.
    static bool isMarkedRead(const foundation::Number& activityId);

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& attendLabel() const { return attendLabel_; }

private:
    void recreateContentView();
    void setSubjectLayout(bool showsAttendLine);

    std::shared_ptr<LumoActivityManagerItemInfo> model_;
    bool setGary_ = false;
    std::shared_ptr<kit::View> cardView_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> attendLabel_;
    std::shared_ptr<kit::View> spacerView_;
};
