#pragma once

// The footer under the multi-image picker's grid: one centred line telling how many photos and
// videos the album holds.
#include "platform/kit/Label.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>
#include <string>

class LumoAssetsCollectionFooterView : public kit::CollectionReusableView {
public:
    explicit LumoAssetsCollectionFooterView(std::string reuseIdentifier = {});

    const std::shared_ptr<kit::Label>& textLabel() const { return textLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<kit::Label> textLabel_;
};
