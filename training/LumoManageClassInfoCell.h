#pragma once

// The rows of the class introduction, each built finished by a class operation whose frame
// height is the row's height: the name and time, the description, the teachers with their tags,
// the member count with the member-list button (members only), the address and the class QR
// code. Text blocks have a one-line title, a self-sized text below and a 10-point grey gap at the
// bottom. Main thread only.
#include "training/LumoManageClassInfo.h"

#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string_view>
#include <vector>

class LumoManageClassInfoCellDelegate {
public:
    virtual ~LumoManageClassInfoCellDelegate() = default;
    // The member-list button was tapped; answered only when answersClickMembersButton says so.
    virtual void clickMembersButton(kit::Button& /*button*/) {}
    virtual bool answersClickMembersButton() const { return false; }
};

class LumoManageClassInfoCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 15;
    static constexpr double kTitleFontSize = 15;
    static constexpr double kContentFontSize = 13;
    static constexpr double kTeacherNameFontSize = 14;
    static constexpr double kTagFontSize = 10;
    static constexpr double kGapHeight = 10;
    static constexpr kit::Size kBlockSize{7.5, 14};
    static constexpr kit::Size kMembersButtonSize{66, 24};
    static constexpr double kQRCodeSize = 167;
    static constexpr double kQRCodeTop = 17;
    static constexpr int kMembersButtonTag = 3;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kContentColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kGapColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kTagColor = graphics::Color::rgb(255, 159, 34);
    static constexpr graphics::Color kMembersColor = graphics::Color::rgb(27, 139, 223);

    LumoManageClassInfoCell();

    std::weak_ptr<LumoManageClassInfoCellDelegate> delegate;

    static std::shared_ptr<kit::TableViewCell> titleCellWithClassInfo(const LumoManageClassInfo& classInfo);
    static std::shared_ptr<kit::TableViewCell> introCellWithClassInfo(const LumoManageClassInfo& classInfo);
    static std::shared_ptr<kit::TableViewCell> normalTableViewCellWithTitle(
        std::string_view title, std::string_view content, bool showsBlock);
    static std::shared_ptr<kit::TableViewCell> teacherCellWithTeacherInfos(
        const std::vector<std::shared_ptr<LumoFamousTeacherInfo>>& teacherInfos);
    static std::shared_ptr<kit::View> teacherViewWithTeacherInfo(const LumoFamousTeacherInfo& teacherInfo);
    static std::shared_ptr<kit::Label> tagLabelWithName(std::string_view name);
    static std::shared_ptr<LumoManageClassInfoCell> memberCellWithClassInfo(const LumoManageClassInfo& classInfo);
    static std::shared_ptr<LumoManageClassInfoCell> addressCellWithClassInfo(const LumoManageClassInfo& classInfo);
    static std::shared_ptr<LumoManageClassInfoCell> simpleCellWithContent(std::string_view content);
    static std::shared_ptr<LumoManageClassInfoCell> qrCodeCellWithClassInfo(const LumoManageClassInfo& classInfo);

    // The member cell's button (hidden unless the user has joined); null in other rows.
    const std::shared_ptr<kit::Button>& membersButton() const { return membersButton_; }

    void clickMembersButton(kit::Button& button);

private:
    std::shared_ptr<kit::Button> membersButton_;
};
