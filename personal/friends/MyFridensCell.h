/*
 * Holds the two views that the constructor creates and adds to the content view, so the getters
 * hand out the same objects the row shows.
 */
#pragma once

// The row of one friend, 52 high: the avatar (34 × 34, placeholder "avatar") and the nickname.
#include "personal/friends/MyFriendsInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class MyFridensCell : public kit::TableViewCell {
public:
    // The list's heightForRow returns this too, so the table's row and the cell's frame agree; 9 +
    // 34 + 9 around the avatar adds up to it.
    static constexpr double kHeight = 52;

    explicit MyFridensCell(const MyFriendsInfo& info);
    static std::shared_ptr<MyFridensCell> initWithMyFriendsInfo(const MyFriendsInfo& info)
    {
        return std::make_shared<MyFridensCell>(info);
    }

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }

private:
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
};
