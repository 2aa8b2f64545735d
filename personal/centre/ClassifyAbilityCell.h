#pragma once

// One row of the person-group switch, 92 high: the group's round picture, its name above the
// middle and its description below. Row 0 (all groups) falls back to the picture "group_all",
// the others to the image placeholder.
#include "personal/centre/ClassifyAbilityInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class ClassifyAbilityCell : public kit::TableViewCell {
public:
    static constexpr double kPictureSide = 45;
    static constexpr double kTextLeft = 70;

    static double height() { return 92; }

    // initWithAbilityInfo:IndexPath:
    ClassifyAbilityCell(const ClassifyAbilityInfo& info, const kit::IndexPath& indexPath);

    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }

private:
    std::shared_ptr<kit::ImageView> pictureView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> descLabel_;
};
