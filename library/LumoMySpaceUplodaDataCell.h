#pragma once

// The upload form of a new material, as one table cell: the file (a picture slot for a picture
// material, the voice control for a voice material), the title, the summary, up to three tags
// and the cover slot. The cell holds the values entered; the upload screen reads them and does
// all checking. Its height, set when it is made, is the bottom of its last element.
//
// A tag button's tag is its index in the offered list. A fourth tag is refused with
// "标签最多只能选择3个"; chosen buttons show the theme colour. Unchoosing and choosing again
// moves a tag to the end of the choice order.
#include "foundations/library/LumoMySpaceUploadFileTagInfo.h"
#include "library/LumoMySpaceRecordView.h"

#include "platform/foundation/values/Bytes.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/TextField.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Button;
class Label;
} // namespace kit

class LumoMySpaceUplodaDataCell : public kit::TableViewCell, public kit::TextFieldDelegate {
public:
    using Tags = std::vector<std::shared_ptr<LumoMySpaceUploadFileTagInfo>>;

    static constexpr double kSlotSide = 75;
    static constexpr double kTagWidth = 85;
    static constexpr double kTagHeight = 25;
    static constexpr std::size_t kMaxTags = 3;
    static constexpr double kRecordWidth = 150;
    static constexpr double kRecordHeight = 160;

    // Upload type 1 gets the picture slot, any other the voice control.
    static std::shared_ptr<LumoMySpaceUplodaDataCell> initWithStyle(kit::TableViewCellStyle style,
        std::string reuseIdentifier, unsigned long uploadDataType, Tags tagInfos);
    LumoMySpaceUplodaDataCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    // The slots' actions: addFileImageBlock(true), addCoverImageBlock(false), when set.
    void addFileImage();
    void addCoverImage();
    void clickTagButton(kit::Button& button);
    bool textFieldShouldReturn(kit::TextField& field) override;

    std::function<void(bool)> addFileImageBlock;
    std::function<void(bool)> addCoverImageBlock;
    // (tag, button index, was unchosen)
    std::function<void(const std::shared_ptr<LumoMySpaceUploadFileTagInfo>&, long, bool)> clickTagBlock;
    std::function<void(const std::string& path, const foundation::Bytes& data, bool hasRecording)> recordingDataCallBack;
    std::function<void()> resetRecordCallBack;

    const Tags& tagInfos() const { return tagInfos_; }
    const Tags& selectedTagInofs() const { return selectedTagInofs_; }
    const std::shared_ptr<kit::Button>& addFileImageViewButton() const { return addFileImageViewButton_; }
    const std::shared_ptr<kit::Button>& addCoverImageViewButton() const { return addCoverImageViewButton_; }
    const std::shared_ptr<LumoMySpaceRecordView>& recordView() const { return recordView_; }
    const std::shared_ptr<kit::TextField>& titleTextField() const { return titleTextField_; }
    const std::shared_ptr<kit::TextField>& introductionTextField() const { return introductionTextField_; }
    const std::vector<std::shared_ptr<kit::Button>>& tagButtons() const { return tagButtons_; }

private:
    void build(unsigned long uploadDataType);
    // A row label with its required mark when asked; answers the label.
    std::shared_ptr<kit::Label> addRowLabel(const std::string& text, double y, bool required);
    double addLine(double y, double height = 0.5);
    std::shared_ptr<kit::TextField> addField(const std::shared_ptr<kit::Label>& label, const std::string& placeholder);
    std::shared_ptr<kit::Button> addSlot(double x, double y, bool file);
    double addTags(double left, double top);
    void showTagChosen(kit::Button& button, bool chosen);

    Tags tagInfos_;
    Tags selectedTagInofs_;
    std::shared_ptr<kit::Button> addFileImageViewButton_;
    std::shared_ptr<kit::Button> addCoverImageViewButton_;
    std::shared_ptr<LumoMySpaceRecordView> recordView_;
    std::shared_ptr<kit::TextField> titleTextField_;
    std::shared_ptr<kit::TextField> introductionTextField_;
    std::vector<std::shared_ptr<kit::Button>> tagButtons_;
};
