#pragma once

// The rows of the workbench item lists, each filled from one item by setData, which also sizes
// the cell to the screen width and the height of its content. Received rows show the sender
// (avatar, name), the send time, the description, the department path and the praise and
// comment counts (a missing count shows "0"); sent rows show the recipients, the send time, the
// description and "已撤回" for a recalled item. The store display rows add "已点评" for a
// reviewed item; a cell made with the type badge shows the item's type name in it. A reused cell
// shows only its new item's marks and counts. The lists make a cell by its class name
// (makeCell).
#include "workbench/LumoWorkbenchTaskItems.h"

#include "ui/controls/LumoImageTextButton.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

// The type badge: "work_bg_label" with the title over it.
class LumoReceivedLabelView : public kit::View {
public:
    LumoReceivedLabelView();
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    void setLabelText(const std::string& text);
    void layoutSubviews() override;

private:
    std::shared_ptr<kit::ImageView> background_;
    std::shared_ptr<kit::Label> titleLabel_;
};

class LumoWorkbenchBaseCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(225, 225, 225);

    LumoWorkbenchBaseCell(const std::string& reuseIdentifier, bool isShowLabelView);

    // A cell of the named class of the family; null for another name.
    static std::shared_ptr<LumoWorkbenchBaseCell> makeCell(
        const std::string& className, const std::string& reuseIdentifier, bool isShowLabelView);

    virtual void setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item);
    void setReceived(const std::string& received);
    const std::string& received() const { return received_; }

    std::shared_ptr<kit::Label> nameLabel;
    std::shared_ptr<kit::Label> timeLabel;
    std::shared_ptr<LumoImageTextButton> likeButton;
    std::shared_ptr<LumoImageTextButton> replyButton;
    std::shared_ptr<kit::Label> contentLabel;
    const std::shared_ptr<LumoReceivedLabelView>& labelView() const { return labelView_; }

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

protected:
    // The description wrapped within the screen width less 30 at the origin.
    void placeDescription(kit::Point origin);

private:
    std::string received_;
    std::shared_ptr<LumoReceivedLabelView> labelView_;
};

class LumoWorkbenchBaseMyReceiveCell : public LumoWorkbenchBaseCell {
public:
    LumoWorkbenchBaseMyReceiveCell(const std::string& reuseIdentifier, bool isShowLabelView);
    std::shared_ptr<kit::ImageView> titleImageView;
};

class LumoWorkbenchMyReceivedCell : public LumoWorkbenchBaseMyReceiveCell {
public:
    LumoWorkbenchMyReceivedCell(const std::string& reuseIdentifier, bool isShowLabelView);
    void setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item) override;
    std::shared_ptr<kit::Label> locationLabel;
};

class LumoWorkbenchStoreDisplayCell : public LumoWorkbenchMyReceivedCell {
public:
    LumoWorkbenchStoreDisplayCell(const std::string& reuseIdentifier, bool isShowLabelView);
    void setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item) override;
    std::shared_ptr<kit::Label> commentLabel;
};

class LumoWorkbenchPatrolMyReceiveCell : public LumoWorkbenchMyReceivedCell {
    using LumoWorkbenchMyReceivedCell::LumoWorkbenchMyReceivedCell;
};
class LumoWorkbenchSalesMyReceiveCell : public LumoWorkbenchMyReceivedCell {
    using LumoWorkbenchMyReceivedCell::LumoWorkbenchMyReceivedCell;
};
class LumoWorkbenchMeetingMyReceiveCell : public LumoWorkbenchMyReceivedCell {
    using LumoWorkbenchMyReceivedCell::LumoWorkbenchMyReceivedCell;
};

class LumoWorkbenchBaseMySendCell : public LumoWorkbenchBaseCell {
public:
    using LumoWorkbenchBaseCell::LumoWorkbenchBaseCell;
};

class LumoWorkbenchMySendCell : public LumoWorkbenchBaseMySendCell {
public:
    LumoWorkbenchMySendCell(const std::string& reuseIdentifier, bool isShowLabelView);
    void setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item) override;
    // "已撤回", shown for a recalled item only.
    std::shared_ptr<kit::Label> revokedLabel;
};

class LumoWorkbenchStoreReportCell : public LumoWorkbenchMySendCell {
public:
    LumoWorkbenchStoreReportCell(const std::string& reuseIdentifier, bool isShowLabelView);
    void setData(const std::shared_ptr<LumoWorkbenchTaskItems>& item) override;
    std::shared_ptr<kit::Label> commentLabel;
};

class LumoWorkbenchPartolMySendCell : public LumoWorkbenchMySendCell {
    using LumoWorkbenchMySendCell::LumoWorkbenchMySendCell;
};
class LumoWorkbenchSalesMySendCell : public LumoWorkbenchMySendCell {
    using LumoWorkbenchMySendCell::LumoWorkbenchMySendCell;
};
class LumoWorkbenchMeetingMySendCell : public LumoWorkbenchMySendCell {
    using LumoWorkbenchMySendCell::LumoWorkbenchMySendCell;
};
