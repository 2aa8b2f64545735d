#pragma once

// The vote editor ("发起投票"): the title (5 to 50 characters), 2 to 20 options, the type
// (single choice or multiple choice with a maximum, through LumoVoteTypeViewController), the end
// time (a date wheel from now to a month ahead, tomorrow by default), an optional picture and,
// from the topics page, the circle strip. Each option text belongs to its row: filling rows out
// of order, emptying a field or removing a row keeps the other rows' texts. "发送" checks the
// form, uploads the picture, posts discussGroup/postVoteSubject (voteNum only for multiple
// choice, the end time in milliseconds), posts LumoCirclePostSubjectRefresh and pops 1 s after
// "发布成功，正在返回". A send takes no second tap while it runs.
#include "circles/posts/LumoCirclesGroupView.h"

#include "api/LumoNetworkRequest.h"
#include "media/photos/LumoMixTaskShowImageView.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/TextField.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class AlertController;
class Button;
class DatePicker;
class ProgressHUD;
} // namespace kit
class LumoCirclesVoteItemCell;

class LumoCirclesVoteTableViewController : public kit::ViewController,
                                           public foundation::Object,
                                           public kit::TableViewDataSource,
                                           public kit::TableViewDelegate,
                                           public kit::TextFieldDelegate,
                                           public LumoMixTaskShowImageViewDelegate,
                                           public LumoCirclesGroupViewDelegate,
                                           public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoCirclesVoteTableViewController)
public:
    static constexpr long kMaxOptions = 20;
    static constexpr double kRowHeight = 45;
    static constexpr double kTallRowHeight = 70;
    static constexpr double kPictureSide = 60;
    static constexpr unsigned long kCancelItemType = 5;
    static constexpr unsigned long kSendItemType = 13;
    static constexpr const char* kEndTimeFormat = "yyyy/MM/dd HH:mm";
    static constexpr double kSuccessPopDelay = 1;

    static std::shared_ptr<LumoCirclesVoteTableViewController> initWithArguments(const foundation::Json& arguments);

    LumoCirclesVoteTableViewController() = default;
    ~LumoCirclesVoteTableViewController() override;

    // --- Set by openers ------------------------------------------------------------------
    unsigned long enterType = 0;
    long long publishType = 0;
    foundation::Number groupId_;

    // --- Form ----------------------------------------------------------------------------
    std::vector<std::string> titleArr;
    std::string textFString;
    // One entry per option row plus one for the add row.
    std::vector<long> voteItems;
    // The text of each option row, by row ("" for a row not filled).
    std::vector<std::string> voteItemContents;
    long voteTypeIntger = 1;
    long voteNumIntger = 0;
    foundation::Json selectedConfig;
    std::string endTimeStr;
    graphics::Image imageEdit;
    foundation::Number disGrpId;

    std::size_t optionCount() const { return voteItems.empty() ? 0 : voteItems.size() - 1; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::View>& buttonView();
    const std::shared_ptr<kit::TextField>& titleField() const { return titleField_; }
    const std::shared_ptr<LumoCirclesGroupView>& groupView() const { return groupView_; }
    const std::shared_ptr<kit::DatePicker>& datePicker() const { return datePicker_; }
    const std::shared_ptr<kit::ProgressHUD>& hud() const { return hud_; }
    bool isSending() const { return sending_; }
    // The text of the type row and of the end-time row.
    std::string typeText() const;
    std::string endTimeText() const;

    void viewDidLoad() override;
    void postVoteContent();
    void showEndTimePicker();
    void showPictureSheet();
    void pictureSheetClickedButtonAtIndex(long index);
    void takePicture(const graphics::Image& image);
    void optionEnded(long index, const std::string& text);

    long numberOfSections(kit::TableView&) override { return 4; }
    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(kit::TableView&, long) override { return 0.01; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didSelectCancelImageForObject(LumoMixTaskShowImageView& view) override;
    void didSelectContentImageForObject(LumoMixTaskShowImageView& view) override;
    void circlesGroupViewWithClick(LumoCirclesGroupView& view, const std::shared_ptr<LumoDiscussGroupInfo>& info) override;

private:
    std::shared_ptr<LumoCirclesVoteTableViewController> self();
    void renumberOptionRows();
    void sendVote(const std::string& imageAddress);
    void failed();

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::TextField> titleField_;
    std::shared_ptr<kit::View> buttonView_;
    std::shared_ptr<LumoMixTaskShowImageView> pictureView_;
    std::shared_ptr<LumoCirclesGroupView> groupView_;
    std::shared_ptr<kit::DatePicker> datePicker_;
    std::shared_ptr<kit::AlertController> sheet_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
    bool sending_ = false;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesVoteTableViewController, (foundation::Object), (enterType, publishType, groupId_))
