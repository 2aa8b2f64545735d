/*
 * Runs a table form from editing to posting a vote. Cells are built from the form fields, and
 * edits flow back when a text field ends editing or a picker answers, so code that reads or
 * reshapes the form ends editing first. The size of voteItems sets the option rows,
 * voteItemContents holds their texts, and the two change together before the table is told.
 * postVoteContent checks the form and uploads a picture if there is one, then sendVote posts the
 * result. sending_ stays set from the passed checks until a failure or the closing pop. Callbacks
 * hold the screen weakly, so a pending request does not keep it alive.
 */
#include "circles/posts/LumoCirclesVoteTableViewController.h"

#include "circles/posts/LumoCirclesPostSubjectViewController.h"
#include "circles/posts/LumoCirclesVoteItemCell.h"
#include "circles/posts/LumoVoteTypeViewController.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "media/pickers/PictureSourceChoice.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/UIImageViewClickAction.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <cstdio>
#include <set>

using foundation::Json;

namespace {

constexpr const char* kOptionIdentifier = "LumoCirclesVoteItemCell";
constexpr double kPickerHeight = 216;

std::string voteLocalized(std::string_view key) { return LumoLocalizedString::localized(key); }

std::string voteMilliseconds(foundation::Date date)
{
    // "%.0f" rounds to a whole number and writes no exponent: 1700000000.5 seconds become
    // "1700000000500". endTimeText and postVoteContent parse this text back with fromMilliseconds,
    // so the unit must stay the same in all three places.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", date.timeIntervalSince1970() * 1000);
    return text;
}

void voteToast(std::string_view text) { LumoCommonMethod::alertDisappearMessage(text); }

} // namespace

// Fills in the opener's values before the view loads, because viewDidLoad picks the source of the
// circle from enterType and groupId_. The screen is created with make_shared since self() relies
// on shared_from_this.
std::shared_ptr<LumoCirclesVoteTableViewController> LumoCirclesVoteTableViewController::initWithArguments(const Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesVoteTableViewController>();
    const foundation::JsonReader reader(arguments);
    screen->enterType = static_cast<unsigned long>(reader["enterType"].integerValue());
    screen->publishType = reader["publishType"].integerValue();
    screen->groupId_ = reader["groupId_"].number();
    return screen;
}

LumoCirclesVoteTableViewController::~LumoCirclesVoteTableViewController()
{
    // The request callbacks lock a weak pointer and do nothing once the screen is gone, so
    // cancelling here just stops work that nobody waits for. The list keeps finished transfers
    // too, as nothing removes them earlier.
    for (auto& transfer : transfers_)
        if (transfer)
            transfer->cancel();
}

std::shared_ptr<LumoCirclesVoteTableViewController> LumoCirclesVoteTableViewController::self()
{
    return std::dynamic_pointer_cast<LumoCirclesVoteTableViewController>(shared_from_this());
}

void LumoCirclesVoteTableViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    auto me = self();
    navigationItem().setLeftBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kCancelItemType)}, LumoBarButtonItem::DelegateRef(me)));
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kSendItemType)}, LumoBarButtonItem::DelegateRef(me)));
    setTitle(voteLocalized("发起投票"));
    titleArr = {voteLocalized("投票类型"), voteLocalized("结束时间"), voteLocalized("投票配图")};
    voteTypeIntger = 1;
    // Two option rows plus the add row. Only the size of this vector is read, the zeros carry no
    // meaning, and optionCount() is the size less one.
    voteItems = {0, 0, 0};
    voteItemContents.assign(optionCount(), std::string());
    // Mirrors voteTypeIntger for display and for the type picker. typeText() shows "Name" from
    // here, while the send uses voteTypeIntger and voteNumIntger, so a change of type has to
    // update both.
    selectedConfig = {{"Name", voteLocalized("单选")}, {"voteType", 1}, {"voteNum", 1}};

    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setDataSource(me);
    tableView_->setDelegate(me);
    tableView_->registerClass<LumoCirclesVoteItemCell>(kOptionIdentifier);
    view()->addSubview(tableView_);

    // One field serves the whole life of the screen, and cellForRow moves it into each new title
    // cell. cellForRow uses it without a null check, so it must exist before the table asks for
    // its first cell.
    titleField_ = std::make_shared<kit::TextField>(kit::Rect{});
    titleField_->setFont(graphics::Font::system(14));
    titleField_->setPlaceholder(voteLocalized("输入主题内容，5-50字"));
    titleField_->setDelegate(me);

    // With type 1 the user picks the circle in the strip, and disGrpId stays empty until
    // circlesGroupViewWithClick sets it. With types 2 and 3 the opener's group is the target at
    // once. For other values nothing here sets disGrpId, and postVoteContent stops at its circle
    // check.
    if (enterType == 1) {
        groupView_ = LumoCirclesGroupView::initWithSize({view()->bounds().width(), kTallRowHeight}, groupId_, publishType);
        groupView_->setDelegate(me);
    } else if (enterType == 2 || enterType == 3) {
        disGrpId = groupId_;
    }
}

// Built on first use and then kept, since the chosen picture is a subview of this holder. A table
// reload puts the same holder into a new cell, so the picture survives.
const std::shared_ptr<kit::View>& LumoCirclesVoteTableViewController::buttonView()
{
    if (buttonView_)
        return buttonView_;
    buttonView_ = std::make_shared<kit::View>(kit::Rect{0, 0, kPictureSide, kPictureSide});
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, kPictureSide, kPictureSide});
    button->setImage(LumoBundleImage::named("release_at"));
    std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
    button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = weak.lock())
            screen->showPictureSheet();
    });
    buttonView_->addSubview(button);
    return buttonView_;
}

std::string LumoCirclesVoteTableViewController::typeText() const
{
    return foundation::JsonReader(selectedConfig)["Name"].stringValue();
}

std::string LumoCirclesVoteTableViewController::endTimeText() const
{
    // While no time is chosen, tomorrow is worked out afresh on each call. Once endTimeStr is
    // filled, by the picker or by a send attempt, the row shows that stored time.
    const foundation::Date end = endTimeStr.empty()
        ? NSDateTimestamp::nextDay()
        : foundation::Date::fromMilliseconds(foundation::Value(endTimeStr).doubleValue());
    return NSDateTimestamp::stringFromDate(end, kEndTimeFormat);
}

// --- Table ----------------------------------------------------------------------------------

long LumoCirclesVoteTableViewController::numberOfRows(kit::TableView&, long section)
{
    // Section 0 is the title, 1 the options with the add row last, 2 the type, end time and
    // picture, and 3 the circle strip. heightForRow, cellForRow and didSelectRow depend on the
    // same numbering.
    switch (section) {
    case 0:
    case 3:
        return 1;
    case 1:
        return static_cast<long>(voteItems.size());
    case 2:
        return static_cast<long>(titleArr.size());
    default:
        return 0;
    }
}

std::optional<double> LumoCirclesVoteTableViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.section == 3 || (indexPath.section == 2 && indexPath.row == 2))
        return kTallRowHeight;
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> LumoCirclesVoteTableViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    const double width = table.bounds().width();
    if (indexPath.section == 1) {
        auto cell = std::static_pointer_cast<LumoCirclesVoteItemCell>(table.dequeueReusableCell(kOptionIdentifier, indexPath));
        const long row = indexPath.row;
        // The add row is recognised by position alone. With voteItems of size 4, rows 0 to 2 are
        // options and row 3 is the add row; rows 0 and 1 are fixed, so a vote keeps at least two
        // options.
        const bool last = row + 1 == static_cast<long>(voteItems.size());
        auto& field = *cell->textField();
        // Cells are reused, so index, type, placeholder and text are all set again each time. The
        // callback reads the index from the field instead of capturing row, because
        // renumberOptionRows changes it when rows are added or removed.
        field.index = row;
        cell->setVoteItemType(last ? LumoCirclesVoteItemCell::kAdd
                : row < 2      ? LumoCirclesVoteItemCell::kFixed
                               : LumoCirclesVoteItemCell::kRemovable);
        field.setPlaceholder(last ? voteLocalized("添加选项")
                                  : LumoLocalizedString::localizedFormat("选项%@", {std::to_string(row + 1)}));
        field.setText(!last && static_cast<std::size_t>(row) < voteItemContents.size() ? voteItemContents[row] : "");
        std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
        cell->textFieldEndEditCallBack = [weak](LumoVoteTextField& ended) {
            if (auto screen = weak.lock())
                screen->optionEnded(ended.index, ended.text());
        };
        return cell;
    }
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (indexPath.section == 0) {
        auto label = std::make_shared<kit::Label>(kit::Rect{15, 0, 60, kRowHeight});
        label->setText(voteLocalized("主题内容"));
        label->setFont(graphics::Font::system(14));
        cell->contentView()->addSubview(label);
        // The label ends at 75, so the field starts at 80. In a table 320 wide it gets 320 - 75 -
        // 20 = 225 and ends at 305, leaving a margin of 15 on the right.
        titleField_->setFrame({label->frame().maxX() + 5, (kRowHeight - 30) / 2, width - label->frame().maxX() - 20, 30});
        // textFString is written when editing ends, so a reload during typing would bring back the
        // older title. Paths that reload should end editing first.
        titleField_->setText(textFString);
        cell->contentView()->addSubview(titleField_);
        return cell;
    }
    if (indexPath.section == 2) {
        const auto row = static_cast<std::size_t>(indexPath.row);
        const double height = row == 2 ? kTallRowHeight : kRowHeight;
        auto label = std::make_shared<kit::Label>(kit::Rect{15, 0, 100, height});
        label->setText(row < titleArr.size() ? titleArr[row] : "");
        label->setFont(graphics::Font::system(14));
        cell->contentView()->addSubview(label);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        // Leaves 35 points for the disclosure arrow. In a table 320 wide the right edge is 285, so
        // the 60-point picture starts at 225 and the value label at 165.
        const double right = width - 35;
        if (row == 2) {
            const auto& holder = buttonView();
            holder->setFrame({right - kPictureSide, (kTallRowHeight - kPictureSide) / 2, kPictureSide, kPictureSide});
            cell->contentView()->addSubview(holder);
        } else {
            auto value = std::make_shared<kit::Label>(kit::Rect{right - 120, 0, 120, height});
            value->setFont(graphics::Font::system(13));
            value->setTextColor(graphics::Color::gray());
            value->setTextAlignment(kit::TextAlignment::Right);
            value->setText(row == 0 ? typeText() : endTimeText());
            cell->contentView()->addSubview(value);
        }
        return cell;
    }
    // The section has its row even when there is no strip; the cell then stays empty.
    if (groupView_) {
        groupView_->setFrame({0, 0, width, kTallRowHeight});
        cell->contentView()->addSubview(groupView_);
    }
    return cell;
}

void LumoCirclesVoteTableViewController::optionEnded(long index, const std::string& text)
{
    // The add row's index equals optionCount(), so text from it is dropped: with two options,
    // indexes 0 and 1 are stored and 2 is refused. The same test stops an index left over from a
    // removed last row.
    if (index < 0 || static_cast<std::size_t>(index) >= optionCount())
        return;
    if (voteItemContents.size() < optionCount())
        voteItemContents.resize(optionCount());
    voteItemContents[static_cast<std::size_t>(index)] = text;
}

void LumoCirclesVoteTableViewController::renumberOptionRows()
{
    // Only visible cells need correcting, since cellForRow numbers the others when they appear.
    // Without this, a cell below an added or removed row would report its text under its old index
    // and overwrite a neighbour's.
    for (const auto& visible : tableView_->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(visible);
        if (!cell)
            continue;
        const auto path = tableView_->indexPathForCell(*cell);
        if (!path || path->section != 1)
            continue;
        const bool last = path->row + 1 == static_cast<long>(voteItems.size());
        cell->textField()->index = path->row;
        cell->textField()->setPlaceholder(
            last ? voteLocalized("添加选项") : LumoLocalizedString::localizedFormat("选项%@", {std::to_string(path->row + 1)}));
    }
}

void LumoCirclesVoteTableViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.section == 2) {
        view()->endEditing(true);
        if (indexPath.row == 0) {
            // The count handed over includes the add row, so two options are passed as 3.
            auto picker = LumoVoteTypeViewController::initWithArray(voteItems.size(), selectedConfig);
            std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
            picker->voteTypeVCDidPop = [weak](const Json& entry) {
                auto screen = weak.lock();
                if (!screen)
                    return;
                const foundation::JsonReader reader(entry);
                // The numbers used for sending and the entry used for display are replaced
                // together, and the reload then refreshes the type row.
                screen->voteTypeIntger = static_cast<long>(reader["voteType"].integerValue());
                screen->voteNumIntger = static_cast<long>(reader["voteNum"].integerValue());
                screen->selectedConfig = entry;
                screen->tableView_->reloadData();
            };
            if (auto* navigation = navigationController())
                navigation->pushViewController(picker, true);
        } else if (indexPath.row == 1) {
            showEndTimePicker();
        } else {
            showPictureSheet();
        }
        return;
    }
    if (indexPath.section != 1)
        return;
    // Ends editing before any row moves, so that the open field stores its text under the index it
    // still has.
    view()->endEditing(true);
    // With 20 options the add row sits at index 20 and is refused here. With 19 it sits at index
    // 19 and passes, which gives the twentieth option.
    if (indexPath.row >= kMaxOptions) {
        voteToast(voteLocalized("选项不能超过20个"));
        return;
    }
    // Fetched before the rows change, because afterwards the same path names a different row. It
    // is null when the table has no cell there.
    auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(table.cellForRow(indexPath));
    const bool last = indexPath.row + 1 == static_cast<long>(voteItems.size());
    if (last) {
        // The model grows before insertRows, since the table asks for row counts and cells during
        // the update. The new option takes the add row's old position and pushes the add row down
        // by one.
        voteItems.push_back(0);
        voteItemContents.resize(optionCount());
        table.insertRows({indexPath}, kit::TableViewRowAnimation::Bottom);
        renumberOptionRows();
        return;
    }
    if (indexPath.row < 2)
        return;
    // A removable option: its text goes with it, the other rows keep theirs.
    voteItems.pop_back();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < voteItemContents.size())
        voteItemContents.erase(voteItemContents.begin() + static_cast<std::ptrdiff_t>(row));
    voteItemContents.resize(optionCount());
    if (cell)
        cell->textField()->setText("");
    table.deleteRows({indexPath}, kit::TableViewRowAnimation::Top);
    renumberOptionRows();
    const long options = static_cast<long>(optionCount());
    // A multiple-choice limit cannot exceed the options left: with a limit of 4 and one of four
    // options removed, it falls to 3. The label in selectedConfig is rebuilt as well, because the
    // type row shows that text.
    if (voteNumIntger > options) {
        voteNumIntger = options;
        selectedConfig["voteNum"] = options;
        selectedConfig["Name"] = LumoLocalizedString::localizedFormat("多选，最多选%ld项", {std::to_string(options)});
        table.reloadData();
    }
}

void LumoCirclesVoteTableViewController::textFieldDidEndEditing(kit::TextField& field)
{
    if (&field == titleField_.get())
        textFString = field.text();
}

void LumoCirclesVoteTableViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kCancelItemType) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
    } else if (type == kSendItemType) {
        postVoteContent();
    }
}

void LumoCirclesVoteTableViewController::circlesGroupViewWithClick(
    LumoCirclesGroupView&, const std::shared_ptr<LumoDiscussGroupInfo>& info)
{
    // A null info clears the choice, so a later send stops at the circle check.
    disGrpId = info ? info->groupId : foundation::Number();
}

// --- End time -------------------------------------------------------------------------------

void LumoCirclesVoteTableViewController::showEndTimePicker()
{
    sheet_ = kit::AlertController::make(std::string(11, '\n'), "", kit::AlertController::Style::ActionSheet);
    datePicker_ = std::make_shared<kit::DatePicker>(
        kit::Rect{0, 0, kit::Screen::main().bounds().width() - 20, kPickerHeight});
    datePicker_->setDatePickerMode(kit::DatePickerMode::DateAndTime);
    datePicker_->setLocale("zh_CN");
    // The lower bound is fixed when the sheet opens, so a time picked near it can pass before
    // sending. postVoteContent therefore compares again.
    datePicker_->setMinimumDate(foundation::Date::now());
    datePicker_->setMaximumDate(NSDateTimestamp::nextMonth());
    datePicker_->setDate(NSDateTimestamp::nextDay());
    sheet_->setAccessoryView(datePicker_);
    std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
    sheet_->addAction({voteLocalized("确定"), kit::AlertController::ActionStyle::Default, [weak] {
                           auto screen = weak.lock();
                           if (!screen || !screen->datePicker_)
                               return;
                           // The wheel is read only on confirmation; closing the sheet in another
                           // way leaves endTimeStr as it was. The wheel opens at tomorrow each
                           // time, not at an earlier choice.
                           screen->endTimeStr = voteMilliseconds(screen->datePicker_->date());
                           screen->tableView_->reloadData();
                       }});
    sheet_->show();
}

// --- Picture --------------------------------------------------------------------------------

void LumoCirclesVoteTableViewController::showPictureSheet()
{
    view()->endEditing(true);
    sheet_ = kit::AlertController::actionSheet("", voteLocalized("取消"), std::nullopt, {voteLocalized("相册"), voteLocalized("拍照")});
    std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
    sheet_->setCallback([weak](long index) {
        if (auto screen = weak.lock())
            screen->pictureSheetClickedButtonAtIndex(index);
    });
    sheet_->show();
}

void LumoCirclesVoteTableViewController::pictureSheetClickedButtonAtIndex(long index)
{
    // The picture arrives later, so the lambda's plain this is bound to a weak pointer to the
    // screen.
    openPictureSourceChoice(self(), index,
        foundation::bindWeak(std::weak_ptr(self()), [this](const graphics::Image& image) { takePicture(image); }));
}

void LumoCirclesVoteTableViewController::takePicture(const graphics::Image& image)
{
    // A null image leaves an earlier picture in place.
    if (image.isNull())
        return;
    if (pictureView_)
        pictureView_->removeFromSuperview();
    pictureView_ = LumoMixTaskShowImageView::initWithSize({kPictureSide, kPictureSide}, LumoMixTaskShowImageView::kTypePlain);
    pictureView_->contentImageView()->setImage(image);
    pictureView_->setDelegate(self());
    // The view has the same size as the button and is added after it, so it covers it. No reload
    // is needed, as the holder is already in the cell. imageEdit is what gets uploaded; the view
    // is just the preview.
    buttonView()->addSubview(pictureView_);
    imageEdit = image;
}

void LumoCirclesVoteTableViewController::didSelectCancelImageForObject(LumoMixTaskShowImageView&)
{
    if (pictureView_)
        pictureView_->removeFromSuperview();
    pictureView_.reset();
    // Clearing the image along with its preview matters, because postVoteContent decides by
    // imageEdit whether to upload.
    imageEdit = graphics::Image();
}

void LumoCirclesVoteTableViewController::didSelectContentImageForObject(LumoMixTaskShowImageView& view)
{
    UIImageViewClickAction::showImageInWindow(*view.contentImageView());
}

// --- Sending --------------------------------------------------------------------------------

void LumoCirclesVoteTableViewController::postVoteContent()
{
    if (sending_)
        return;
    // Commits the field still being edited to textFString or voteItemContents before the checks
    // read them.
    view()->endEditing(true);
    bool anyText = false;
    for (const auto& text : voteItemContents)
        anyText = anyText || !text.empty();
    if (!anyText) {
        voteToast(voteLocalized("选项不能为空"));
        return;
    }
    // Stored before the remaining checks, so a refused send also fixes the default time. Later
    // attempts reuse it instead of moving on to a new tomorrow.
    if (endTimeStr.empty())
        endTimeStr = voteMilliseconds(NSDateTimestamp::nextDay());
    // Counts UTF-16 units, not visible characters: an emoji outside the basic plane counts as two,
    // so three of them give 6 and pass the minimum.
    const auto titleLength = foundation::utf16Length(textFString);
    if (titleLength < 5 || titleLength > 50) {
        voteToast(voteLocalized("标题长度5-50个字"));
        return;
    }
    // Every option row needs a text of its own.
    std::set<std::string> distinct;
    for (std::size_t row = 0; row < optionCount(); ++row) {
        const std::string text = row < voteItemContents.size() ? voteItemContents[row] : std::string();
        // insert reports false for a text already in the set, so "A", "B", "A" stops at the third
        // row with the same message as an empty row.
        if (text.empty() || !distinct.insert(text).second) {
            voteToast(voteLocalized("选项不能为空"));
            return;
        }
    }
    if (voteTypeIntger == 0) {
        voteToast(voteLocalized("请选择投票类型"));
        return;
    }
    if (foundation::Date::fromMilliseconds(foundation::Value(endTimeStr).doubleValue()) < foundation::Date::now()) {
        voteToast(voteLocalized("投票发布时间，不能早于当前时间"));
        return;
    }
    if (disGrpId.isNothing()) {
        voteToast(voteLocalized("请选择圈子"));
        return;
    }
    // Set only after every check has passed, so a refused form can be sent again at once. From
    // here each way out must clear it, through failed() or the delayed pop.
    sending_ = true;
    auto* navigation = navigationController();
    hud_ = kit::ProgressHUD::showAddedTo(navigation ? *navigation->view() : *view(), true);
    hud_->setLabelText(voteLocalized("发布中..."));
    hud_->setRemoveFromSuperViewOnHide(true);
    // Without a picture the vote is posted directly. Otherwise the post waits for the upload,
    // since it needs the address from the answer, and an answer without an address counts as a
    // failure.
    if (imageEdit.isNull()) {
        sendVote({});
        return;
    }
    std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
    transfers_.push_back(LumoCirclesRequestManager::UploadFileWithFile(
        imageEdit,
        [weak](const Json& answer) {
            if (auto screen = weak.lock())
            {
                const std::string address = LumoCirclesPostSubjectViewController::uploadedAddressWithAnswer(answer);
                if (address.empty())
                    screen->failed();
                else
                    screen->sendVote(address);
            }
        },
        [weak](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->failed();
        }));
}

void LumoCirclesVoteTableViewController::sendVote(const std::string& imageAddress)
{
    Json items = Json::array();
    // Reads voteItemContents without a bounds check. postVoteContent has already refused any
    // option row without a text, so the vector is at least optionCount() long.
    for (std::size_t row = 0; row < optionCount(); ++row)
        items.push_back(voteItemContents[row]);
    std::weak_ptr<LumoCirclesVoteTableViewController> weak = self();
    transfers_.push_back(LumoCirclesRequestManager::posttVoteSubjectWithDisGrpId(foundation::Value(disGrpId), textFString,
        imageAddress.empty() ? foundation::Text() : foundation::Text(imageAddress), voteTypeIntger,
        voteTypeIntger == 2 ? voteNumIntger : 0, foundation::Value::fromJson(items), endTimeStr,
        [weak](const Json&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            if (screen->hud_) {
                // The send is done: the message shows without the spinner.
                screen->hud_->setMode(kit::ProgressHUD::Mode::Text);
                screen->hud_->setLabelText(voteLocalized("发布成功，正在返回"));
            }
            // Posted before the delay, so listeners can refresh while the success message is still
            // showing.
            foundation::NotificationCenter::defaultCenter().post(LumoCirclesPostSubjectViewController::kRefreshNotification);
            foundation::DispatchQueue::main().asyncAfter(kSuccessPopDelay, [weak] {
                auto popped = weak.lock();
                if (!popped)
                    return;
                if (popped->hud_)
                    popped->hud_->hide(true);
                // Cleared only now, so a tap on send during the delay cannot post the vote twice.
                popped->sending_ = false;
                if (auto* navigation = popped->navigationController())
                    navigation->popViewController(true);
            });
        },
        [weak](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->failed();
        }));
}

void LumoCirclesVoteTableViewController::failed()
{
    // Shared end of a failed upload and a failed post. The form is left untouched and can be sent
    // again; a picture is then uploaded anew, as its address is not kept.
    if (hud_)
        hud_->hide(true);
    sending_ = false;
}
