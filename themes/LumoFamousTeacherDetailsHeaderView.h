#pragma once

// The header of a famous teacher's detail page: the "teacher_bg" picture across the screen, and
// on it the round avatar, the name in white and the tags as translucent pills that wrap into
// lines, all centred. It is as high as 0.471875 of the screen width, or the content plus 40 when
// that is more. Without a record it shows the placeholder avatar, no name and no tags.
#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "platform/foundation/values/Text.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string_view>
#include <vector>

class LumoFamousTeacherDetailsHeaderView : public kit::View {
public:
    static constexpr double kHeightRatio = 0.471875;
    static constexpr double kAvatarSide = 70;
    static constexpr double kNameTop = 80;
    static constexpr double kGap = 10;
    static constexpr double kContentTop = 20;
    static constexpr const char* kBackgroundImageName = "teacher_bg";
    static constexpr const char* kAvatarPlaceholderName = "teacher_head";

    LumoFamousTeacherDetailsHeaderView() = default;
    static std::shared_ptr<LumoFamousTeacherDetailsHeaderView> initWithFamousTeacherInfo(
        const std::shared_ptr<LumoFamousTeacherInfo>& info);

    // The avatar, name and tags, as wide as the header.
    std::shared_ptr<kit::View> detailsViewWithTeacherInfo(const std::shared_ptr<LumoFamousTeacherInfo>& info);
    // The pills of the names in lines as wide as the header; 0 × 0 without names.
    std::shared_ptr<kit::View> tagViewWithTagNames(const std::vector<foundation::Text>& names);
    static std::shared_ptr<kit::Label> tagLabelWithName(std::string_view name);

    const std::shared_ptr<kit::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::View>& tagView() const { return tagView_; }

private:
    std::shared_ptr<kit::ImageView> backgroundImageView_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::View> tagView_;
};
