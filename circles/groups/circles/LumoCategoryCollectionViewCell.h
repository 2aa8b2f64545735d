#pragma once

// One category of the circle search's grid: the category's title centred on a light grey
// rounded tile.
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Label;
} // namespace kit
class LumoCategoryInfo;

class LumoCategoryCollectionViewCell : public kit::CollectionViewCell {
public:
    static constexpr double kInset = 4;
    static constexpr double kCornerRadius = 5;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kTileColor = graphics::Color::rgb(238, 238, 238);

    explicit LumoCategoryCollectionViewCell(std::string reuseIdentifier = {});

    const std::shared_ptr<LumoCategoryInfo>& categoryInfo() const { return categoryInfo_; }
    // Stores the category; the tile shows its title.
    void setCategoryInfo(std::shared_ptr<LumoCategoryInfo> info);
    const std::shared_ptr<kit::Label>& label() const { return label_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<LumoCategoryInfo> categoryInfo_;
    std::shared_ptr<kit::Label> label_;
};
