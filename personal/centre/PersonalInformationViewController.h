#pragma once

// The signed-in user's profile page ("个人信息"): the shared profile record as ten rows in two
// sections, the avatar replaced from the camera or the photo library (uploaded, then saved), the
// editors of nickname, gender and signature, the read-only department path, and logout.
//
// What it guarantees:
// - The rows are rebuilt from the shared record on every appearance; fields the record lacks
//   show empty and are stored as "" in it. Rows without a disclosure indicator ignore taps.
// - The avatar flow sends a 400 x 400 picture; the record and the avatar change only after the
//   upload and the save were both accepted (`flag`), and the overlay hides on every outcome.
//   The camera is offered only when the device has one and access is not refused.
// - Leaving by the back item posts RefreshPersonalCenterHerderView exactly once, then pops.
// - "确认" in the logout alert ends the signed-in period (keys, tokens, the end-of-session steps)
//   and shows the edition's entrance page, then empties the cached answers; "取消" changes
//   nothing.
// Requests end with the page. Main thread only.
#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <memory>
#include <string>
#include <vector>

class PersonalInformationViewController : public RefreshTableViewController,
                                          public LumoBarButtonItemDelegate,
                                          public kit::ImagePickerControllerDelegate {
    LUMO_OBJECT_WITH_BASE(
        PersonalInformationViewController, "PersonalInformationViewController", RefreshTableViewController)
public:
    static constexpr const char* kTitle = "个人信息";
    static constexpr const char* kUploadingText = "正在努力上传中";
    static constexpr const char* kUploadedText = "图片上传成功！";
    static constexpr const char* kUploadFailedText = "图片上传失败！";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kLogoutTitle = "退出账号";
    static constexpr const char* kLogoutAlertTitle = "温馨提示";
    static constexpr const char* kLogoutAlertMessage = "确定要退出账号？";
    static constexpr const char* kConfirmTitle = "确认";
    static constexpr double kAvatarSide = 400;
    static constexpr double kAvatarRowHeight = 74;
    static constexpr double kRowHeight = 44;
    static constexpr double kHeaderHeight = 15.5;
    static constexpr double kSectionGap = 18;
    static constexpr double kFooterHeight = 80;
    static constexpr double kAvatarViewSide = 48;
    // Row types.
    enum RowType : long { Avatar = 1, Nickname, RealName, Gender, Remark, Account, Email, Organisation, Department, Position };

    PersonalInformationViewController() = default;

    // The row dictionaries ({Title, Value, Type}) of both sections.
    const std::vector<foundation::Json>& sectionOneConfigs() const { return sectionOneConfigs_; }
    const std::vector<foundation::Json>& sectionTwoConfigs() const { return sectionTwoConfigs_; }
    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Button>& exitButton() const { return exitButton_; }
    const std::shared_ptr<kit::AlertController>& sheet() const { return sheet_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void setCellData();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    // No section headers: the strip above and section 0's footer are the page's gaps (the
    // grouped table's 18-point default would push "退出账号" down to the screen's edge).
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // The back item: RefreshPersonalCenterHerderView, then pop.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // The picker's answers.
    void didFinishPickingMedia(kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) override;
    void didCancel(kit::ImagePickerController& picker) override;

    // The avatar flow from a picked picture: redrawn to 400 x 400, uploaded, then saved.
    void uploadAvatar(const graphics::Image& picked);
    // The logout alert.
    void clickExitButton();

private:
    std::shared_ptr<PersonalInformationViewController> self();
    const foundation::Json* rowAt(const kit::IndexPath& indexPath) const;
    void showAvatarSheet();
    void saveAvatar(const std::string& address);
    void hideOverlay();

    std::vector<foundation::Json> sectionOneConfigs_;
    std::vector<foundation::Json> sectionTwoConfigs_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Button> exitButton_;
    std::shared_ptr<kit::AlertController> sheet_;
    std::shared_ptr<kit::AlertController> logoutAlert_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    LumoTransferKeeper transfers_;
};
