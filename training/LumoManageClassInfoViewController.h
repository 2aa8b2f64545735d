#pragma once

// "班级简介": one training class before and after the user joins it (classes/
// queryTrainingClasseDesc): name and time, description, teachers with their tags, the member
// count (with the member list for members), the address and, for members, the class QR code.
// A user who is not a member sees the bottom bar with "加入班级"; it is disabled and grey while
// the request waits for review (`joinStatus` 1).
//
// What it guarantees:
// - a join that the service accepts posts NotificationRefreshMyManageClassInfo and then
//   NotificationRefreshAllManageClassInfo, shows the service's message, and loads the class
//   again, so the rows and the bar show the state the service now reports (waiting for review
//   or joined);
// - after a join on this screen (or when opened right after a QR join) back goes two screens
//   down, past the list the class was found in;
// - requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "training/LumoManageClassInfo.h"
#include "training/LumoManageClassInfoCell.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/Button.h"
#include "platform/kit/View.h"

#include <memory>
#include <vector>

class LumoManageClassInfoViewController : public RefreshTableViewController,
                                          public LumoManageClassInfoCellDelegate,
                                          public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoManageClassInfoViewController, "LumoManageClassInfoViewController",
        RefreshTableViewController)
public:
    // The row kinds, in display order.
    enum CellType : long { kNameRow = 0, kIntroRow = 1, kTeacherRow = 2, kMemberRow = 3, kAddressRow = 4, kQRCodeRow = 5 };
    static constexpr kit::Size kJoinButtonSize{270, 35};
    static constexpr double kJoinButtonTop = 18;
    static constexpr double kJoinFontSize = 17;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kWaitingColor = graphics::Color::rgb(208, 208, 208);

    LumoManageClassInfoViewController() = default;
    static std::shared_ptr<LumoManageClassInfoViewController> initWithClassId(const foundation::Number& classId);
    // Right after a QR join: back already skips the scanner.
    static std::shared_ptr<LumoManageClassInfoViewController> initWithJoinedClassId(const foundation::Number& classId);

    foundation::Number classId;
    const std::shared_ptr<LumoManageClassInfo>& classInfo() const { return classInfo_; }
    const std::vector<long>& cellTypes() const { return cellTypes_; }
    // The bottom bar; null for members and before the first answer.
    const std::shared_ptr<kit::View>& joinView() const { return joinView_; }
    const std::shared_ptr<kit::Button>& joinButton() const { return joinButton_; }
    bool isJoinedSuccess() const { return isJoinedSuccess_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableViewCell> cellAtIndexPath(const kit::IndexPath& indexPath);
    void showsJoinViewOrNot();
    std::shared_ptr<kit::View> createJoinView();
    void resetJoinButtonAppearance(kit::Button& button);
    void clickJoinButton(kit::Button& button);

    void clickMembersButton(kit::Button& button) override;
    bool answersClickMembersButton() const override { return true; }
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

private:
    void keep(LumoNetworkRequest::Transfer transfer);

    std::shared_ptr<LumoManageClassInfo> classInfo_;
    std::vector<long> cellTypes_;
    std::shared_ptr<kit::View> joinView_;
    std::shared_ptr<kit::Button> joinButton_;
    bool isJoinedSuccess_ = false;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoManageClassInfoViewController, (), (classId))
