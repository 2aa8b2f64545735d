#pragma once

// The header of the personal centre and of another user's profile: the avatar, nickname,
// signature, level badge and points on the top area, and for the signed-in user a disclosure
// arrow, a tap on the avatar area and a row of study buttons chosen by the module configuration
// (the child functions of FUN_MINE_PAGE_STUDY_INFO with one of the four study codes, in
// configuration order).
//
// What it guarantees:
// - The header is built once from the record's values and never follows later changes.
// - It is 222 high for the signed-in user with study buttons and 150 otherwise; another user's
//   header has no arrow, no buttons and no tap action whatever the configuration holds.
// - A study button only reports its function code; the owner opens the screen by that code
//   through the code-to-screen registry.
// Main thread only.
#include "foundations/personal/PersonalInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PersonalCenterButton;

class PersonalHeaderView : public kit::View {
public:
    static constexpr double kTopAreaHeight = 150;
    static constexpr double kButtonRowHeight = 72;
    static constexpr double kMyselfHeight = kTopAreaHeight + kButtonRowHeight;
    static constexpr double kAvatarSize = 57;
    // The left edge of the texts: avatar 57 + gap 13 + margin 18.
    static constexpr double kTextLeft = 88;
    static constexpr const char* kStudyInfoFunctionCode = "FUN_MINE_PAGE_STUDY_INFO";

    // One study button: its title, picture and function code.
    struct ButtonConfig {
        std::string title;
        std::string image;
        std::string type;
    };

    // initWithPersonalInfo:isMyself: the header laid out from the record (an empty record for
    // none). The callbacks are set by the owner afterwards.
    static std::shared_ptr<PersonalHeaderView> initWithPersonalInfo(
        const std::shared_ptr<PersonalInfo>& info, bool isMyself);

    // The picture of a study code; empty for any other code.
    static std::string imageNameForStudyCode(std::string_view code);

    const std::vector<ButtonConfig>& buttonConfigs() const { return buttonConfigs_; }
    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }
    bool isMyself() const { return isMyself_; }

    std::function<void()> clickEditInfoButtonCallback;
    std::function<void(const std::string& type)> clickPersonalHeaderLearningButtonCallback;

    // Runs clickEditInfoButtonCallback when set.
    void clickEditInfoButton(kit::Control& sender);
    // Runs clickPersonalHeaderLearningButtonCallback with the code of the button's entry.
    void clickHeaderLearningButton(kit::Control& button);

    // The parts, for their owners and tests.
    const std::shared_ptr<kit::View>& topView() const { return topView_; }
    const std::shared_ptr<kit::Button>& editButton() const { return editButton_; }
    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nicknameLabel() const { return nicknameLabel_; }
    const std::shared_ptr<kit::Label>& remarkLabel() const { return remarkLabel_; }
    const std::shared_ptr<kit::View>& levelBadge() const { return levelBadge_; }
    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<kit::Label>& integralLabel() const { return integralLabel_; }
    const std::vector<std::shared_ptr<PersonalCenterButton>>& studyButtons() const { return studyButtons_; }

private:
    PersonalHeaderView() = default;
    void build(const PersonalInfo& info, bool isMyself);
    void readButtonConfigs();
    void addStudyButtons();

    bool isMyself_ = false;
    std::vector<ButtonConfig> buttonConfigs_;
    std::shared_ptr<kit::View> topView_;
    std::shared_ptr<kit::Button> editButton_;
    std::shared_ptr<kit::ImageView> arrowImageView_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nicknameLabel_;
    std::shared_ptr<kit::Label> remarkLabel_;
    std::shared_ptr<kit::View> levelBadge_;
    std::shared_ptr<kit::Label> levelLabel_;
    std::shared_ptr<kit::Label> integralLabel_;
    std::vector<std::shared_ptr<PersonalCenterButton>> studyButtons_;
};
