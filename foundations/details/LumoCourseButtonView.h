#pragma once

// The row of action buttons under a course (configuration type 1) or a material
// (type 2): praise, favourite, share, download and reward, each shown by the
// module configuration and the record. The row scrolls horizontally when it is
// wider than its place, and keeps the record it was given up to date when a
// praise or a favourite toggle succeeds.
//
// A button is hidden only by an attribute value of exactly "N"; share needs a
// shareable record and the WeChat keys; download needs the offline download
// function; a course never shows the reward button, a material never the
// download button.
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/kit/ScrollView.h"

#include <memory>
#include <string>
#include <string_view>

class LumoCouresRewardButton;
class LumoCourseDownloadButton;
class LumoCourseFavoriteButton;
class LumoCoursePraiseButton;
class LumoSharedButton;

// Told of a tap on the reward button (optional).
class LumoCourseButtonViewDelegate {
public:
    virtual ~LumoCourseButtonViewDelegate() = default;
    virtual bool answersDidClickReward() const { return false; }
    virtual void didClickRewardWithButton(
        LumoCouresRewardButton& /*button*/, const std::shared_ptr<LumoCourseDetailsInfo>& /*courseDetailsInfo*/)
    {
    }
};

class LumoCourseButtonView : public kit::ScrollView {
public:
    static constexpr const char* kCourseFunctionCode = "MODEL_CONFIG_STUDY_COURSE_PAGE";
    static constexpr const char* kMaterialFunctionCode = "MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE";
    static constexpr long kCourseConfigType = 1;
    static constexpr long kMaterialConfigType = 2;
    static constexpr const char* kOfflineDownloadFunction = "FUN_MINE_PAGE_OFFLINE_DOWNLOAD";
    // The buttons' top inside the row, also added to their height.
    static constexpr double kButtonTop = 24;

    // initWithFunctionCode:configType:courseDetailInfo:.
    static std::shared_ptr<LumoCourseButtonView> initWithFunctionCode(
        std::string_view functionCode, long configType, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailInfo);

    LumoCourseButtonView() = default;

    // The gap between buttons at the present screen width.
    static double buttonGap();
    // The row's height when it holds buttons.
    static double rowHeight();

    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    std::weak_ptr<LumoCourseButtonViewDelegate> aDelegate;

    // Opens the share sheet with the record's picture, title, description and
    // address.
    void clickSharedButton();

    // The buttons shown (nullptr for one that is not).
    const std::shared_ptr<LumoCoursePraiseButton>& praiseButton() const { return praiseButton_; }
    const std::shared_ptr<LumoCourseFavoriteButton>& favoriteButton() const { return favoriteButton_; }
    const std::shared_ptr<LumoSharedButton>& sharedButton() const { return sharedButton_; }
    const std::shared_ptr<LumoCourseDownloadButton>& downloadButton() const { return downloadButton_; }
    const std::shared_ptr<LumoCouresRewardButton>& rewardButton() const { return rewardButton_; }

private:
    void build(std::string_view functionCode, long configType);

    std::shared_ptr<LumoCoursePraiseButton> praiseButton_;
    std::shared_ptr<LumoCourseFavoriteButton> favoriteButton_;
    std::shared_ptr<LumoSharedButton> sharedButton_;
    std::shared_ptr<LumoCourseDownloadButton> downloadButton_;
    std::shared_ptr<LumoCouresRewardButton> rewardButton_;
};
