#pragma once

// One shortcut of the workbench grid: the icon (the value of the function's first attribute,
// loaded with a placeholder), the server's name, the subtitle of the fixed table, and a red
// badge with the count of its area when that count is above 0. It turns grey while touched and
// draws its right and bottom hairlines.
#include "workbench/home/LumoWorkbenchModuleViewController.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>

class LumoWorkbenchHomeCell : public kit::CollectionViewCell {
public:
    static constexpr graphics::Color kBadgeColor = graphics::Color::rgb(253, 108, 68);

    explicit LumoWorkbenchHomeCell(std::string reuseIdentifier = {});

    const std::shared_ptr<LumoFunctionConfig>& config() const { return config_; }
    const std::string& functionCode() const { return functionCode_; }
    const std::shared_ptr<kit::ImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::Label>& redLabel() const { return redLabel_; }

    // Fills the cell; with a count answer the badge shows the count of the first result entry of
    // the cell's code when it is above 0, else hides. Without one the badge stays as it was.
    void setModuleData(const LumoWorkbenchModuleViewController::Entry& entry,
        const std::shared_ptr<LumoWorkbenchItemRedPoiontVo>& itemVo);
    void setRedPoint(const std::string& text);
    void setLabelText(const std::optional<std::string>& text, double alpha);

    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    void setHighlightedEffect();
    void setup();

    std::shared_ptr<LumoFunctionConfig> config_;
    std::string functionCode_;
    std::shared_ptr<kit::ImageView> highlightView_;
    std::shared_ptr<kit::ImageView> logoImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<kit::Label> redLabel_;
};
