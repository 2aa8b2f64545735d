#pragma once

// One option row of the vote editor: an icon and a LumoVoteTextField. Its kind sets both: 0 a
// fixed option (no icon, editable), 1 the add row ("circle_icon_vote_add", not editable), 2 a
// removable option ("circle_icon_vote_sub", editable). When its field ends editing the row hands
// the field to textFieldEndEditCallBack, also when the field was emptied (so the row's text goes).
#include "circles/posts/LumoVoteTextField.h"

#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/TextField.h"

#include <functional>
#include <memory>

namespace kit {
class ImageView;
} // namespace kit

class LumoCirclesVoteItemCell : public kit::TableViewCell, public kit::TextFieldDelegate {
public:
    static constexpr unsigned long kFixed = 0;
    static constexpr unsigned long kAdd = 1;
    static constexpr unsigned long kRemovable = 2;
    static constexpr double kIconSide = 20;
    static constexpr double kIconTop = 10;
    static constexpr double kIconLeft = 15;

    LumoCirclesVoteItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<kit::ImageView>& button() const { return button_; }
    const std::shared_ptr<LumoVoteTextField>& textField();
    unsigned long voteItemType() const { return voteItemType_; }
    void setVoteItemType(unsigned long type);
    std::function<void(LumoVoteTextField& field)> textFieldEndEditCallBack;

    void textFieldDidEndEditing(kit::TextField& field) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<kit::ImageView> button_;
    std::shared_ptr<LumoVoteTextField> textField_;
    unsigned long voteItemType_ = kFixed;
};
