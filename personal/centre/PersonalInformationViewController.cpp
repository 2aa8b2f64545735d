/*
 * Turns the shared personal record into two lists of row dictionaries and serves a grouped table
 * from them. setCellData builds the lists, rowAt guards access to them, and the table callbacks
 * use the Type stored in a row to pick its look and its tap action, so a change in the record
 * shows after setCellData and a reload. A picked avatar takes another path: it is resized and
 * uploaded, and its returned address is saved with a second request, whose answer updates the
 * record and the visible image view directly. One overlay spans both requests.
 */
#include "personal/PhotoSourceSheet.h"
#include "personal/centre/PersonalInformationViewController.h"

#include "foundations/personal/ChangeNickNameViewController.h"
#include "foundations/personal/ChangeRemarkViewController.h"
#include "foundations/personal/ChangeSexViewController.h"
#include "foundations/personal/PersonalInfo.h"
#include "personal/centre/PersonalCenterViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

namespace {

const bool personalInformationViewControllerRegistered
    = (foundation::registerClasses<PersonalInformationViewController>(), true);

constexpr graphics::Color kInfoGrey = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kInfoTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kInfoValueColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kInfoAvatarBorder = graphics::Color::rgb(204, 204, 204);
constexpr graphics::Color kInfoExitColor = graphics::Color::rgb(255, 27, 27);

// Each pointer is tested before it is followed, so a missing configuration counts as false and
// setCellData falls back to the company wording.
bool infoIsKestrum()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isKestrum;
}

foundation::Json infoRow(const char* title, const foundation::Text& value, long type)
{
    return {{"Title", title}, {"Value", value.str()}, {"Type", type}};
}

// Rows with a disclosure indicator (and a tap): the avatar, nickname, gender and signature rows
// and the department row.
bool infoRowOpens(long type)
{
    using Row = PersonalInformationViewController::RowType;
    // These five types match the cases of the switch in didSelectRow. A new tappable row has to be
    // added in both places, or it shows an arrow that does nothing or reacts without one.
    return type == Row::Avatar || type == Row::Nickname || type == Row::Gender || type == Row::Remark
        || type == Row::Department;
}

} // namespace

std::shared_ptr<PersonalInformationViewController> PersonalInformationViewController::self()
{
    return std::static_pointer_cast<PersonalInformationViewController>(shared_from_this());
}

void PersonalInformationViewController::viewDidLoad()
{
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
    setIsGroupedTableView(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(kTitle);

    const double width = kit::Screen::main().size().width;
    const auto& table = tableView();
    table->setBackgroundColor(kInfoGrey);
    auto strip = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    strip->setBackgroundColor(kInfoGrey);
    table->setTableHeaderView(strip);

    // The button starts 18 points down and is 44 high, so it ends at 62 and leaves another 18 free
    // in the 80 point footer.
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    exitButton_ = std::make_shared<kit::Button>(kit::Rect{0, kSectionGap, width, kRowHeight});
    exitButton_->setTitle(std::string(kLogoutTitle));
    exitButton_->setTitleColor(kInfoExitColor);
    exitButton_->setBackgroundImage(UIImageFillColor::imageWithFillColor(graphics::Color::white()));
    // The page holds the button and the button holds this action, so a strong pointer here would
    // keep the page alive through its own button. The weak one avoids the cycle while the lambda
    // still uses a plain this.
    exitButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr(self()), [this](kit::Control&) { clickExitButton(); }));
    footer->addSubview(exitButton_);
    table->setTableFooterView(footer);

    setCellData();
}

void PersonalInformationViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    successResultWithJson(foundation::Json::array(), isLoadMore);
}

void PersonalInformationViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // Rebuild first, then reload: the table asks numberOfRows and cellForRow, which read the
    // lists, so the other order would draw the values from before the record changed.
    setCellData();
    tableView()->reloadData();
}

// Runs on load and again on each appearance, so both lists are emptied first; otherwise the ten
// rows would double. The order of the pushes is the order on screen, and heightForRow relies on
// the avatar being the first row of section 0.
void PersonalInformationViewController::setCellData()
{
    sectionOneConfigs_.clear();
    sectionTwoConfigs_.clear();
    auto& info = *PersonalInfo::sharedPersonal();
    // The loop holds pointers to the fields, so the empty string is written into the shared record
    // itself and other readers of the record see it too.
    for (foundation::Text* field : {&info.nickname, &info.avasterURL, &info.gender, &info.remark, &info.username,
             &info.realName, &info.email, &info.orgName, &info.departName, &info.position})
        if (field->isNothing())
            *field = "";

    sectionOneConfigs_.push_back(infoRow("头像", info.avasterURL, Avatar));
    sectionOneConfigs_.push_back(infoRow("昵称", info.nickname, Nickname));
    sectionOneConfigs_.push_back(infoRow("姓名", info.realName, RealName));
    sectionOneConfigs_.push_back(infoRow("性别", info.gender, Gender));
    sectionOneConfigs_.push_back(infoRow("个性签名", info.remark, Remark));

    // The flag changes three titles, not the values or types: position, for instance, is shown
    // under 专业 when it is set and under 职位 when it is not.
    const bool kestrum = infoIsKestrum();
    sectionTwoConfigs_.push_back(infoRow("账号", info.username, Account));
    sectionTwoConfigs_.push_back(infoRow("邮箱", info.email, Email));
    sectionTwoConfigs_.push_back(infoRow(kestrum ? "学校" : "公司", info.orgName, Organisation));
    sectionTwoConfigs_.push_back(infoRow(kestrum ? "班级" : "部门", foundation::Text(info.getZTFullName()), Department));
    sectionTwoConfigs_.push_back(infoRow(kestrum ? "专业" : "职位", info.position, Position));
}

// Returns a pointer into the list, valid until setCellData next rebuilds it, or null for an index
// outside the two sections. The negative test comes before the cast to size_t, where -1 would turn
// into a huge number. With five rows in section 1, row 4 is the last one found and row 5 gives
// null.
const foundation::Json* PersonalInformationViewController::rowAt(const kit::IndexPath& indexPath) const
{
    const auto& rows = indexPath.section == 0 ? sectionOneConfigs_ : sectionTwoConfigs_;
    if (indexPath.section < 0 || indexPath.section > 1 || indexPath.row < 0 || std::size_t(indexPath.row) >= rows.size())
        return nullptr;
    return &rows[std::size_t(indexPath.row)];
}

long PersonalInformationViewController::numberOfSections(kit::TableView&) { return 2; }

long PersonalInformationViewController::numberOfRows(kit::TableView&, long section)
{
    return long(section == 0 ? sectionOneConfigs_.size() : section == 1 ? sectionTwoConfigs_.size() : 0);
}

std::shared_ptr<kit::TableViewCell> PersonalInformationViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // A fresh cell is built per call, so no labels of an earlier row have to be removed. An index
    // without a row yields this blank cell.
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, std::string());
    const foundation::Json* row = rowAt(indexPath);
    if (!row)
        return cell;
    const foundation::JsonReader reader(*row);
    const long type = long(reader["Type"].integerValue());
    const double width = kit::Screen::main().size().width;
    const double height = type == Avatar ? kAvatarRowHeight : kRowHeight;
    cell->setFrame({0, 0, width, height});
    cell->contentView()->setFrame({0, 0, width, height});
    if (infoRowOpens(type))
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    else
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    auto title = UILabelResize::initResizeLabelWithText(
        reader["Title"].stringValue(), width - 100, graphics::Font::system(15), false);
    title->setTextColor(kInfoTitleColor);
    UIViewFrame::setPosition(*title, {16, height / 2}, {0, 0.5});
    cell->contentView()->addSubview(title);

    // Section 0 keeps 36 points free on the right for the disclosure indicator; 姓名 has none but
    // uses the same margin, so the values line up.
    const double margin = indexPath.section == 0 ? 36 : 16;
    if (type == Avatar) {
        headImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kAvatarViewSide, kAvatarViewSide});
        UIViewFrame::setPosition(*headImageView_, {width - margin, 37}, {1, 0.5});
        headImageView_->layer().setCornerRadius(kAvatarViewSide / 2);
        headImageView_->layer().setMasksToBounds(true);
        headImageView_->layer().setBorderWidth(1);
        headImageView_->layer().setBorderColor(kInfoAvatarBorder);
        UIImageViewUrlString::setImageWithUrlString(*headImageView_, reader["Value"].text(),
            LumoCommonMethod::returnSexHead(PersonalInfo::sharedPersonal()->sex));
        cell->contentView()->addSubview(headImageView_);
        return cell;
    }
    const double titleRight = title->frame().origin.x + title->frame().size.width;
    // Department is the one row of section 1 with an indicator, so its value ends 32 points from
    // the edge instead of 16.
    const double right = type == Department ? width - 2 * margin : width - margin;
    // The label takes what the title leaves. On a 320 point screen, a title ending at 46 in
    // section 0 leaves 320 - 72 - 46 = 202 points, placed to end at 284. The clamp keeps a very
    // long title from giving a negative width.
    auto value = std::make_shared<kit::Label>(
        kit::Rect{0, 0, std::max(0.0, width - 2 * margin - titleRight), height});
    value->setFont(graphics::Font::system(15));
    value->setTextColor(kInfoValueColor);
    value->setTextAlignment(kit::TextAlignment::Right);
    value->setNumberOfLines(1);
    value->setLineBreakMode(kit::LineBreakMode::TruncateTail);
    value->setText(reader["Value"].stringValue());
    UIViewFrame::setPosition(*value, {right, height / 2}, {1, 0.5});
    cell->contentView()->addSubview(value);
    return cell;
}

std::optional<double> PersonalInformationViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    return indexPath.section == 0 && indexPath.row == 0 ? kAvatarRowHeight : kRowHeight;
}

std::optional<double> PersonalInformationViewController::heightForHeader(kit::TableView&, long)
{
    return 0.0;
}

std::optional<double> PersonalInformationViewController::heightForFooter(kit::TableView&, long section)
{
    return section == 0 ? kSectionGap : 0.0;
}

std::shared_ptr<kit::View> PersonalInformationViewController::viewForFooter(kit::TableView&, long section)
{
    auto footer = std::make_shared<kit::View>(
        kit::Rect{0, 0, kit::Screen::main().size().width, section == 0 ? kSectionGap : 0.0});
    footer->setBackgroundColor(kInfoGrey);
    return footer;
}

void PersonalInformationViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    const foundation::Json* row = rowAt(indexPath);
    if (!row)
        return;
    const foundation::JsonReader reader(*row);
    const long type = long(reader["Type"].integerValue());
    auto* navigation = navigationController();
    switch (type) {
    case Avatar:
        showAvatarSheet();
        return;
    case Nickname:
        if (navigation)
            navigation->pushViewController(ChangeNickNameViewController::initWithNickName(reader["Value"].text()), true);
        return;
    case Gender:
        if (navigation)
            navigation->pushViewController(ChangeSexViewController::initWithSex(reader["Value"].text()), true);
        return;
    case Remark:
        if (navigation)
            navigation->pushViewController(ChangeRemarkViewController::initWithRemark(reader["Value"].text()), true);
        return;
    case Department:
        // The row shows the shortened path; the view shows the whole one.
        if (navigation)
            navigation->pushViewController(
                ChangeNickNameViewController::initWithContent(PersonalInfo::sharedPersonal()->deptFullName), true);
        return;
    default:
        return;
    }
}

void PersonalInformationViewController::clickBackBarButtonItem(kit::Button&)
{
    // Posted before the pop and outside the test, so listeners hear of it even when there is no
    // navigation controller.
    foundation::NotificationCenter::defaultCenter().post(PersonalCenterViewController::kRefreshNotification);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// --- The avatar -------------------------------------------------------------------------------

void PersonalInformationViewController::showAvatarSheet()
{
    sheet_ = personal_pictures::showPhotoSourceSheet(self());
}

void PersonalInformationViewController::didCancel(kit::ImagePickerController& picker)
{
    picker.dismissViewController(true);
}

void PersonalInformationViewController::didFinishPickingMedia(
    kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info)
{
    // An edited picture takes precedence over the original. The reference points into info, which
    // lasts for this call; uploadAvatar makes its own resized picture before the request starts.
    // If both are null, uploadAvatar returns at once and the picker still closes.
    const graphics::Image& picked = info.editedImage.isNull() ? info.originalImage : info.editedImage;
    uploadAvatar(picked);
    // The picker goes at once, without waiting for the answer.
    picker.dismissViewController(true);
}

void PersonalInformationViewController::uploadAvatar(const graphics::Image& picked)
{
    if (picked.isNull())
        return;
    // The picture fills the square; its proportions are not kept.
    const graphics::Image square = picked.resized({kAvatarSide, kAvatarSide}, 1);
    hideOverlay();
    auto* navigation = navigationController();
    hud_ = kit::ProgressHUD::showAddedTo(navigation ? *navigation->view() : *view(), true);
    hud_->setLabelText(kUploadingText);
    hud_->setMargin(10);
    // hideOverlay lets go of hud_ right after asking it to hide, so the overlay has to take itself
    // out of the view tree.
    hud_->setRemoveFromSuperViewOnHide(true);
    const std::weak_ptr<PersonalInformationViewController> weak = self();
    // When the answer has a flag, the overlay stays up and saveAvatar takes over, as the record is
    // not changed yet; an answer without one or a network error ends the flow here.
    transfers_.keep(LumoSharedRequestForPersonal::UploadHeadImageWithImage(square,
        foundation::bindWeak(weak,
            [this](const foundation::Json& answer) {
                if (!answer.is_object() || !answer.contains("flag")) {
                    hideOverlay();
                    return;
                }
                saveAvatar(foundation::JsonReader(answer)["result"].stringValue());
            }),
        foundation::bindWeak(weak, [this](const net::Error&, bool) {
            hideOverlay();
            LumoCommonMethod::alertDisappearMessage(kUploadFailedText);
        })));
}

// Second step of the avatar flow, entered with the overlay showing. The lambda copies address
// because the answer may arrive after this call has returned, when the caller's temporary string
// is gone. A missing login sends an empty user id.
void PersonalInformationViewController::saveAvatar(const std::string& address)
{
    const auto login = LoginResultInfo::sharedLoginResult();
    const std::weak_ptr<PersonalInformationViewController> weak = self();
    transfers_.keep(LumoSharedRequestForPersonal::SaveHeadImageoWithUserId(
        login ? foundation::Value(login->userId) : foundation::Value(), foundation::Text(address),
        foundation::bindWeak(weak,
            [this, address](const foundation::Json& answer) {
                if (answer.is_object() && answer.contains("flag")) {
                    PersonalInfo::sharedPersonal()->avasterURL = address;
                    // Null until cellForRow has built the avatar row. The view is changed in
                    // place, without reloading the table.
                    if (headImageView_)
                        UIImageViewUrlString::setImageWithUrlString(
                            *headImageView_, foundation::Text(address), LumoBundleImage::named("avatar"));
                    LumoCommonMethod::alertDisappearMessage(kUploadedText);
                }
                hideOverlay();
            }),
        foundation::bindWeak(weak, [this](const net::Error&, bool) { hideOverlay(); })));
}

void PersonalInformationViewController::hideOverlay()
{
    if (hud_)
        hud_->hide(true);
    hud_.reset();
}

// --- Logout -----------------------------------------------------------------------------------

void PersonalInformationViewController::clickExitButton()
{
    logoutAlert_ = kit::AlertController::alert(kLogoutAlertTitle, kLogoutAlertMessage, std::string(kCancelTitle), {kConfirmTitle});
    // Index 1 is the confirm button, the one title after cancel. The lambda captures nothing, so
    // the alert kept in logoutAlert_ does not hold the page. The logout cleanup runs before the
    // change of page, and the JSON list is emptied in the callback of that change.
    logoutAlert_->setCallback([](long index) {
        if (index != 1)
            return;
        LumoCommonMethod::logoutRemoveUserDefaults();
        LumoCommonMethod::backToEnterpriseViewWithCallback([] { AppDelegateManager::shareInstance().cleanJSONList(); });
    });
    logoutAlert_->show();
}
