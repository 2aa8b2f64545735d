#pragma once

// One message of a teacher's message board: the comment row of the comment list, with the praise
// button left out and an icon-only reply button at the right, the author's post title as an
// orange tag after the name, and the reply rows on a cream ground with their own post titles.
// Built like the comment row (LumoCommentCell::make<LumoTeaMsgCell>); the board then calls the
// two setters, which change no height. Main thread only.
#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentReplyInfo.h"

#include "platform/kit/Label.h"

#include <memory>
#include <string_view>
#include <vector>

class LumoTeaMsgCell : public LumoCommentCell {
public:
    static constexpr double kReplyButtonSide = 44;
    static constexpr graphics::Color kPositionColor = graphics::Color::rgb(255, 122, 31);
    static constexpr graphics::Color kReplyRowColor = graphics::Color::rgb(254, 249, 235);

    static std::shared_ptr<LumoTeaMsgCell> initWithCommentInfo(
        std::shared_ptr<LumoCommentInfo> info, std::shared_ptr<LumoBaseCommentSectionInfo> section)
    {
        return make<LumoTeaMsgCell>(std::move(info), std::move(section));
    }

    // NO: no praise button, and a 44-point icon-only reply button at the right of the time line.
    // YES changes nothing.
    void setIsChangeReply(bool change);
    // NO names the author as the server does (an anonymous message keeps its invented name);
    // both then add the post-title tag and decorate the reply rows.
    void setIsShowLevel(bool show);
    // Decorates the reply row at the index: its post-title tag and the cream ground.
    void addCommentReplyCellWithReplyInfo(const std::shared_ptr<LumoCommentReplyInfo>& replyInfo, std::size_t count,
        const std::vector<std::shared_ptr<kit::TableViewCell>>& rows);

    // The post-title tag after the author's name (null without a post title).
    const std::shared_ptr<kit::Label>& positionLabel() const { return positionLabel_; }
    // An orange tag of the post title, as the board shows it.
    static std::shared_ptr<kit::Label> positionTagWithText(std::string_view text);

private:
    std::shared_ptr<kit::Label> positionLabel_;
};
