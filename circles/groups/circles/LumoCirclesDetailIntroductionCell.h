#pragma once

// The second card of a circle's introduction: the heading "圈子简介" over the circle's
// description on as many lines as it needs. Its height follows its constraints (the heading's
// height plus 35 for a circle without description).
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Label;
} // namespace kit
class LumoDiscussGroupInfo;

class LumoCirclesDetailIntroductionCell : public kit::TableViewCell {
public:
    static constexpr double kTop = 15;
    static constexpr double kInset = 10;
    static constexpr double kHeadingFontSize = 16;
    static constexpr double kContentFontSize = 15;

    explicit LumoCirclesDetailIntroductionCell(
        kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    const std::shared_ptr<LumoDiscussGroupInfo>& info() const { return info_; }
    void setInfo(std::shared_ptr<LumoDiscussGroupInfo> info);

    const std::shared_ptr<kit::Label>& headingLabel() const { return heading_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return content_; }

private:
    std::shared_ptr<LumoDiscussGroupInfo> info_;
    std::shared_ptr<kit::Label> heading_;
    std::shared_ptr<kit::Label> content_;
};
