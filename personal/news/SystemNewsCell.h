#pragma once

// The row of one notice, built once for a record and a kind and sized to it:
// - a system notification: a white card under an 8-point grey band with the title, then, 12
//   points below the title's last line, "系统通知" on the left and the time on the right;
// - an activity announcement: the time centred on grey, then a white card with the picture
//   (card width − 16 by 84) and the title; the row is 140 + title + time high.
#include "personal/news/SystemNewsInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class SystemNewsCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kBandColor = graphics::Color::rgb(239, 239, 239);

    SystemNewsCell(const SystemNewsInfo& info, bool isActOrSysNews);
    static std::shared_ptr<SystemNewsCell> initWithSystemNewsInfo(const SystemNewsInfo& info, bool isActOrSysNews)
    {
        return std::make_shared<SystemNewsCell>(info, isActOrSysNews);
    }

    double height() const { return frame().height(); }
    const std::shared_ptr<kit::View>& cardView() const { return cardView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    // "系统通知"; notifications only.
    const std::shared_ptr<kit::Label>& kindLabel() const { return kindLabel_; }
    // Announcements only.
    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }

private:
    void buildNotification(const SystemNewsInfo& info, double width);
    void buildAnnouncement(const SystemNewsInfo& info, double width);

    std::shared_ptr<kit::View> cardView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> kindLabel_;
    std::shared_ptr<kit::ImageView> pictureView_;
};
