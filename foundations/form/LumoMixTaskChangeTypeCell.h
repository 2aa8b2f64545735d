#pragma once

// The row of a choice field (display types 3 single choice, 4 multiple choice, 5 choice), in two
// kinds:
// - the form row: the field's title band, then a 45-point band with the chosen texts (or the
//   right-aligned placeholder "点击选择") and an arrow; tapping it is the form screen's business;
// - the list row of the choice picker: one offered text and a round 20-point mark that shows
//   whether the text is chosen (single choice: "radio" or nothing; otherwise
//   "icon_data_select" / "icon_data_noselect").
// Both size themselves when made, screen wide. Main thread only.
#include "foundations/form/LumoBaseMixTaskCell.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class MixTaskContainersJSONModel;

class LumoMixTaskChangeTypeCell : public LumoBaseMixTaskCell {
public:
    static constexpr unsigned long kTypeSingleChoice = 3;
    static constexpr unsigned long kTypeMultipleChoice = 4;
    static constexpr unsigned long kTypeChoice = 5;

    static constexpr double kInset = 15;
    // The value band of a form row, below the title band.
    static constexpr double kValueHeight = 45;
    static constexpr double kValueArrowGap = 10;
    // A list row is built this high (the picker shows it 44 high).
    static constexpr double kListRowHeight = 45;
    static constexpr double kMarkSide = 20;
    static constexpr double kFontSize = 14;
    static constexpr graphics::Color kValueColor = graphics::Color::white(0.6);
    static constexpr graphics::Color kListTextColor = graphics::Color::white(0.4);
    static constexpr const char* kPlaceholder = "点击选择";
    static constexpr const char* kArrowImageName = "search_enter";
    static constexpr const char* kRadioImageName = "radio";
    static constexpr const char* kSelectImageName = "icon_data_select";
    static constexpr const char* kNoSelectImageName = "icon_data_noselect";

    // A form row; initWithTaskContainersType lays it out.
    LumoMixTaskChangeTypeCell() = default;
    // A list row of the display type, laid out with no text.
    LumoMixTaskChangeTypeCell(kit::TableViewCellStyle style, std::string reuseIdentifier, unsigned long selectType);
    static std::shared_ptr<LumoMixTaskChangeTypeCell> initWithStyle(
        kit::TableViewCellStyle style, std::string reuseIdentifier, unsigned long selectType)
    {
        return std::make_shared<LumoMixTaskChangeTypeCell>(style, std::move(reuseIdentifier), selectType);
    }

    // The form row of a container: keeps the type and lays the row out.
    void initWithTaskContainersType(
        unsigned long containersType, const std::shared_ptr<MixTaskContainersJSONModel>& container);
    // A new form row.
    static std::shared_ptr<LumoMixTaskChangeTypeCell> initWithTaskContainersTypeAndMixTaskJSONModel(
        unsigned long containersType, const std::shared_ptr<MixTaskContainersJSONModel>& container);

    void setupWithMixTaskJSONModel(const std::shared_ptr<MixTaskContainersJSONModel>& container);
    void setupWithContent(const std::string& content);

    // The list row's text.
    void setContent(const std::string& content);
    // The list row's mark for a chosen or not chosen text.
    void selectImage(bool isSelected);

    unsigned long containersType() const { return containersType_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    void setContentLabel(std::shared_ptr<kit::Label> label) { contentLabel_ = std::move(label); }
    // Null in a form row.
    const std::shared_ptr<kit::ImageView>& selectImageView() const { return selectImageView_; }
    void setSelectImageView(std::shared_ptr<kit::ImageView> view) { selectImageView_ = std::move(view); }
    // The arrow of a form row; null in a list row.
    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }

private:
    unsigned long containersType_ = 0;
    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<kit::ImageView> selectImageView_;
    std::shared_ptr<kit::ImageView> arrowImageView_;
};
