/*
 * Builds the page of one contributor: a header view, a cell for each shared material and the
 * screen that joins them. The screen starts from the contributor's record, which supplies the
 * header, the strip above the rows and the creator id for list requests and search. Loading is
 * driven by the list base class: it asks for a page, the answer goes through parseResultWithJson()
 * into dataSources, and the table methods read rows from there. Row height comes from the cell's
 * own constraints, so a change to the cell layout also changes the measured heights.
 */
#include "library/LumoGrassRootsPersonalViewController.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "foundations/library/LumoGrassRootsInfomationCell.h"
#include "foundations/library/LumoSharedRequestForGrassRoots.h"
#include "library/LumoGrassRootsSearchViewController.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

#include <cmath>

namespace {

// The comma expression runs the registration while the program's globals are set up and then
// yields true; the constructor mentions the flag so that it counts as used.
const bool lumoGrassRootsPersonalRegistered = (foundation::registerClasses<LumoGrassRootsPersonalViewController>(), true);

std::shared_ptr<kit::Label> personalLabel(double size, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(size));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<kit::ImageView> personalIcon(const char* name)
{
    auto icon = std::make_shared<kit::ImageView>();
    icon->setImage(LumoBundleImage::named(name));
    return icon;
}

} // namespace

// --- Header -------------------------------------------------------------------------------------

std::shared_ptr<LumoGrassRootsPersonalHeaderView> LumoGrassRootsPersonalHeaderView::initWithCreatorInfo(
    const std::shared_ptr<LumoCreatorInfo>& creator)
{
    const double width = kit::Screen::main().bounds().width();
    auto header = std::make_shared<LumoGrassRootsPersonalHeaderView>();
    header->setBackgroundColor(LumoKitStyle::themeColor());
    header->avatar_ = std::make_shared<kit::ImageView>(kit::Rect{(width - kAvatarSide) / 2, 15, kAvatarSide, kAvatarSide});
    // Half the side as radius turns the square into a circle; the mask is what cuts the picture to
    // it.
    header->avatar_->layer().setCornerRadius(kAvatarSide / 2);
    header->avatar_->layer().setMasksToBounds(true);
    header->avatar_->layer().setBorderWidth(0.5);
    header->avatar_->layer().setBorderColor(graphics::Color::white());
    // A null creator yields an empty address and a default sex value, so the header can still be
    // built.
    UIImageViewUrlString::setImageWithUrlString(*header->avatar_, creator ? creator->avasterURL : foundation::Text(),
        LumoCommonMethod::returnSexHead(creator ? creator->sex : foundation::Number()));
    header->addSubview(header->avatar_);
    header->name_ = personalLabel(15, graphics::Color::white());
    header->name_->setTextAlignment(kit::TextAlignment::Center);
    header->name_->setText(creator ? creator->nickName.str() : std::string());
    // Measure first, cap after: a nickname wider than half the screen, 187.5 of 375, is limited to
    // that width and stays centred.
    header->name_->sizeToFit();
    const double nameWidth = std::min(header->name_->frame().width(), width / 2);
    const double nameHeight = header->name_->frame().height();
    const double nameTop = 15 + kAvatarSide + 14;
    header->name_->setFrame({(width - nameWidth) / 2, nameTop, nameWidth, nameHeight});
    header->addSubview(header->name_);
    // The height follows the name and is rounded down to a whole number. The name starts at 15 +
    // 60 + 14 = 89, so one 17.9 high gives 89 + 17.9 + 14 = 120.9, and the header is 120 high.
    header->setFrame({0, 0, width, std::floor(nameTop + nameHeight + 14)});
    return header;
}

// --- Cell ---------------------------------------------------------------------------------------

LumoGrassRootsPersonalCell::LumoGrassRootsPersonalCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    kit::View& content = *contentView();
    titleLabel_ = personalLabel(15, graphics::Color::white(0.2));
    columnLabel_ = personalLabel(12, kTypeColor);
    columnLabel_->setBackgroundColor(graphics::Color::white());
    columnLabel_->setTextAlignment(kit::TextAlignment::Center);
    columnLabel_->layer().setBorderWidth(0.5);
    columnLabel_->layer().setBorderColor(kTypeColor);
    columnLabel_->layer().setCornerRadius(2);
    timeLabel_ = personalLabel(12, graphics::Color::white(0.4));
    rewardLabel_ = personalLabel(12, kCountColor);
    likeLabel_ = personalLabel(12, kCountColor);
    browseLabel_ = personalLabel(12, kCountColor);
    rewardImageView_ = personalIcon(LumoGrassRootsInfomationCell::kRewardImageName);
    likeImageView_ = personalIcon(LumoGrassRootsInfomationCell::kAgreeImageName);
    browseImageView_ = personalIcon(LumoGrassRootsInfomationCell::kBrowseImageName);
    lineView_ = LumoLineView::initWithSize({0, 0.5}, kLineColor);
    // The constraints below refer to the content view and to sibling views, so every view joins
    // the content view first.
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{titleLabel_, columnLabel_, timeLabel_,
             rewardLabel_, rewardImageView_, likeLabel_, likeImageView_, browseLabel_, browseImageView_, lineView_})
        content.addSubview(view);

    // The title takes three quarters of the width: at 375 it spans 10 to 291.25, which leaves
    // 73.75 before the column label's right edge at 365.
    titleLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(18);
        make.left().equalTo(content).offset(10);
        make.width().equalTo(content, kit::LayoutAttribute::Width).multipliedBy(0.75);
    });
    columnLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(18);
        make.right().equalTo(content).offset(-10);
    });
    // This label closes the vertical chain from top to bottom, which gives the cell a height of
    // its own. With a title 18 high and a time 15 high the row needs 18 + 18 + 27 + 15 + 13 = 91.
    // Without the bottom constraint the content height would not depend on the text.
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(27);
        make.left().equalTo(content).offset(10);
        make.bottom().equalTo(content).offset(-13);
    });
    // From here the counters form a chain from right to left, each hanging on the left edge of the
    // one before, so a longer number pushes the rest along. At width 375 a reward label 7 wide
    // spans 358 to 365, its icon 340 to 354, and the like label ends at 330.
    rewardLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(content).offset(-10);
        make.centerY().equalTo(*timeLabel_, kit::LayoutAttribute::CenterY);
    });
    rewardImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*rewardLabel_, kit::LayoutAttribute::Left).offset(-4);
        make.centerY().equalTo(*timeLabel_, kit::LayoutAttribute::CenterY);
        make.size().equalTo(kit::Size{14, 14});
    });
    likeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*rewardImageView_, kit::LayoutAttribute::Left).offset(-10);
        make.centerY().equalTo(*timeLabel_, kit::LayoutAttribute::CenterY);
    });
    likeImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*likeLabel_, kit::LayoutAttribute::Left).offset(-4);
        make.centerY().equalTo(*timeLabel_, kit::LayoutAttribute::CenterY);
        make.size().equalTo(kit::Size{14, 14});
    });
    browseLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*likeImageView_, kit::LayoutAttribute::Left).offset(-10);
        make.centerY().equalTo(*timeLabel_, kit::LayoutAttribute::CenterY);
    });
    browseImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*browseLabel_, kit::LayoutAttribute::Left).offset(-4);
        make.centerY().equalTo(*timeLabel_, kit::LayoutAttribute::CenterY);
        make.size().equalTo(kit::Size{14, 14});
    });
    lineView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(0.5);
    });
}

// A null model is replaced by an empty one, so a reused cell does not go on showing the previous
// row's values, and model() is non-null after the call.
void LumoGrassRootsPersonalCell::setModel(std::shared_ptr<LumoGrassRootsLibraryInfo> model)
{
    model_ = model ? std::move(model) : std::make_shared<LumoGrassRootsLibraryInfo>();
    setData(*model_);
}

// Fills the labels only and leaves model_ alone; callers who need model() to match go through
// setModel().
void LumoGrassRootsPersonalCell::setData(const LumoGrassRootsLibraryInfo& model)
{
    titleLabel_->setText(model.title.str());
    columnLabel_->setText(model.columnName.str() + " ");
    timeLabel_->setText(model.pubTimeSting.str());
    rewardLabel_->setText(std::to_string(model.rewardCount));
    likeLabel_->setText(std::to_string(model.likeCount));
    browseLabel_->setText(std::to_string(model.browseCount));
    setNeedsLayout();
}

// --- Screen -------------------------------------------------------------------------------------

LumoGrassRootsPersonalViewController::LumoGrassRootsPersonalViewController() { (void)lumoGrassRootsPersonalRegistered; }

std::shared_ptr<LumoGrassRootsPersonalViewController> LumoGrassRootsPersonalViewController::initWithTopInfo(
    std::shared_ptr<LumoGrassRootsTopInfo> info)
{
    auto screen = std::make_shared<LumoGrassRootsPersonalViewController>();
    // The move happens only in the branch where info was tested as non-null; a null argument
    // becomes an empty record.
    screen->topInfo_ = info ? std::move(info) : std::make_shared<LumoGrassRootsTopInfo>();
    return screen;
}

graphics::AttributedString LumoGrassRootsPersonalViewController::totalsText(const LumoGrassRootsTopInfo& info)
{
    graphics::TextAttributes words;
    words.font = graphics::Font::system(12);
    words.foregroundColor = graphics::Color::white(0.4);
    // Copies the word style first, so the numbers keep its font and differ in colour alone.
    graphics::TextAttributes numbers = words;
    numbers.foregroundColor = kNumberColor;
    graphics::AttributedString text;
    // Words and numbers alternate: counts of 3, 5 and 2 read "共享3个资料 收到5个点赞 收到2个打赏" when the texts
    // stay as written here.
    text.append(LumoLocalizedString::localized("共享"), words);
    text.append(info.shareCount.str(), numbers);
    text.append(LumoLocalizedString::localized("个资料 收到"), words);
    text.append(info.appraiseCount.str(), numbers);
    text.append(LumoLocalizedString::localized("个点赞 收到"), words);
    text.append(info.coinCount.str(), numbers);
    text.append(LumoLocalizedString::localized("个打赏"), words);
    return text;
}

void LumoGrassRootsPersonalViewController::viewDidLoad()
{
    setShowsPushToRefresh(true);
    setShowsPullToRefresh(true);
    setIsGroupedTableView(true);
    RefreshTableViewController::viewDidLoad();
    // topInfo_ is still null when the screen was made without initWithTopInfo(), and the header
    // line below dereferences it.
    if (!topInfo_)
        topInfo_ = std::make_shared<LumoGrassRootsTopInfo>();
    tableView()->registerClass<LumoGrassRootsPersonalCell>(kReuseIdentifier);
    tableView()->setTableHeaderView(LumoGrassRootsPersonalHeaderView::initWithCreatorInfo(topInfo_->creator));
    selectStyleNone(true);
    tableView()->setTableFooterView(std::make_shared<kit::View>());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {long(kSearchItemType)}, std::static_pointer_cast<LumoGrassRootsPersonalViewController>(shared_from_this())));
}

void LumoGrassRootsPersonalViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The id is taken out here and captured by value, so the request closure does not depend on
    // this screen or on topInfo_. Without a creator the request gets an empty Value.
    const foundation::Value creator = topInfo_ && topInfo_->creator ? foundation::Value(topInfo_->creator->Id)
                                                                    : foundation::Value();
    queryPage(isLoadMore, [creator](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithCreatorId(
            creator, page, std::move(success), std::move(failure));
    });
}

void LumoGrassRootsPersonalViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    dealWithDataSource(LumoGrassRootsLibraryInfo::fillRows(dataSources, json, isLoadMore), isLoadMore);
}

long LumoGrassRootsPersonalViewController::numberOfRows(kit::TableView&, long) { return long(dataSources.size()); }

std::shared_ptr<kit::TableViewCell> LumoGrassRootsPersonalViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoGrassRootsPersonalCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    // Also covers a dequeued cell of another class, since the cast gives null for it.
    if (!cell)
        cell = std::make_shared<LumoGrassRootsPersonalCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
    // A row outside the data leaves the cell as it is. The sign test must come before the cast,
    // because a negative row would turn into a huge unsigned number.
    if (indexPath.row >= 0 && std::size_t(indexPath.row) < dataSources.size())
        cell->setModel(std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]));
    return cell;
}

std::optional<double> LumoGrassRootsPersonalViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The measured cell gets the same model as in cellForRow(), so the height fits the text the
    // row will show. A change to how cellForRow() fills a cell belongs here too.
    return table.heightForCellWithIdentifier(kReuseIdentifier, indexPath, [this, indexPath](kit::TableViewCell& cell) {
        auto* row = dynamic_cast<LumoGrassRootsPersonalCell*>(&cell);
        if (row && indexPath.row >= 0 && std::size_t(indexPath.row) < dataSources.size())
            row->setModel(std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]));
    });
}

std::optional<double> LumoGrassRootsPersonalViewController::heightForHeader(kit::TableView&, long)
{
    // Same constant as the strip height in viewForHeader(), so the view fills the room reserved
    // for it.
    return kTotalsHeight;
}

std::shared_ptr<kit::View> LumoGrassRootsPersonalViewController::viewForHeader(kit::TableView&, long)
{
    const double width = kit::Screen::main().bounds().width();
    auto strip = std::make_shared<kit::View>(kit::Rect{0, 0, width, kTotalsHeight});
    strip->setBackgroundColor(kTotalsBackground);
    auto label = std::make_shared<kit::Label>();
    label->setAttributedText(totalsText(topInfo_ ? *topInfo_ : LumoGrassRootsTopInfo()));
    // sizeToFit() is needed for the height only: the width is then stretched to the screen less 10
    // on either side. A label 15 high sits at (34 - 15) / 2 = 9.5.
    label->sizeToFit();
    label->setFrame({10, (kTotalsHeight - label->frame().height()) / 2, width - 20, label->frame().height()});
    strip->addSubview(label);
    return strip;
}

void LumoGrassRootsPersonalViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Comes before the range check, so the highlight goes away even if the row no longer exists.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    if (auto info = std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]))
        LumoGrassRootsBaseInformationViewController::pushDetail(*this, info->Id);
}

void LumoGrassRootsPersonalViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    kit::NavigationController* navigation = navigationController();
    if (type != kSearchItemType || !navigation)
        return;
    auto search = std::make_shared<LumoGrassRootsSearchViewController>();
    search->setSearchType(LumoGrassRootsSearchViewController::kSearchCreatorShared);
    if (topInfo_ && topInfo_->creator)
        search->setCreatorId(topInfo_->creator->Id);
    navigation->pushViewController(search, true);
}
