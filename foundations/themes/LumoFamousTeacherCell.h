#pragma once

// The row of one famous teacher: a round avatar, the name on one line, the description on at
// most two lines and the teacher's tags as pills that wrap to further lines, over a hairline at
// the bottom. The cell is laid out once for the screen width when made; its frame height is the
// row height, so a list asks a new cell for the height of a row.
//
// Pills run from x 80 with 10 points between them; a pill that would pass the right edge starts
// a new line 10 points below the previous one, and a pill ending exactly at the edge stays.
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class ImageView;
}
class LumoFamousTeacherInfo;
class LumoLineView;

class LumoFamousTeacherCell : public kit::TableViewCell {
public:
    static constexpr double kAvatarSize = 50;
    static constexpr double kMargin = 15;
    static constexpr double kTextLeft = 80;
    static constexpr double kTagSpacing = 10;
    static constexpr const char* kPlaceholderImageName = "teacher_head";

    explicit LumoFamousTeacherCell(const LumoFamousTeacherInfo& info);
    static std::shared_ptr<LumoFamousTeacherCell> initWithFamousTeacherInfo(const LumoFamousTeacherInfo& info)
    {
        return std::make_shared<LumoFamousTeacherCell>(info);
    }

    // A tag pill: the name in 10 points, 14 points wider and 6 higher than its text (measured
    // up to the screen width), blue on pale blue inside a rounded border.
    static std::shared_ptr<kit::Label> tagLabelWithName(std::string_view name);

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }
    const std::vector<std::shared_ptr<kit::Label>>& tagLabels() const { return tagLabels_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }

private:
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> descLabel_;
    std::vector<std::shared_ptr<kit::Label>> tagLabels_;
    std::shared_ptr<LumoLineView> lineView_;
};
