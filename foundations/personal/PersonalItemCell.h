#pragma once

// The cell of one personal centre row: a 16-point icon, the title and a disclosure indicator,
// 44 high, its separator starting under the title. Cells are built per row and not reused.
#include "foundations/personal/PersonalItemInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class PersonalItemCell : public kit::TableViewCell {
public:
    static constexpr double kIconSize = 16;
    static constexpr double kIconLeft = 15;
    static constexpr double kTitleLeft = 45;

    static double height() { return 44; }

    // initWithPersonalItemInfo:
    explicit PersonalItemCell(const PersonalItemInfo& item);

    const std::shared_ptr<kit::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<kit::ImageView> iconImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
};
