/*
 * Lists news items page by page and opens the tapped one. Each page request is handed to the list
 * base, and its answer is turned into items in Informations, which the table methods then read by
 * row index. A row is built whole both to measure it and to show it, so the two heights come from
 * the same layout code. A tap picks a text page or a web page by the item's type and pushes it
 * with the same caption as the row's tag.
 */
#include "activity/InformationViewController.h"

#include "api/LumoSharedRequest.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "ui/screens/LumoWebViewController.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"

#include <cmath>

namespace {

// Registers both screen classes during static initialisation, before a screen is asked for by
// class.
const bool informationScreensRegistered =
    (foundation::registerClasses<InformationViewController, infoDetailViewController>(), true);

constexpr graphics::Color kDetailTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kDetailTimeColor = graphics::Color::rgb(102, 102, 102);

// Points added to the text page's base sizes; 0 when the local configuration or its cache part is
// absent. With an addition of 2 the title is set at 22 and the text at 17.
double additionFontSize()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localCacheConfig ? local->localCacheConfig->additionFontSize() : 0;
}

// Shared by the row's tag and the opened page's title, so the two cannot differ for one item.
std::string tagOf(const Information& information)
{
    return LumoLocalizedString::localized(
        information.isNews ? InformationViewController::kNewsTitle : InformationViewController::kNoticeTitle);
}

} // namespace

// --- Row ----------------------------------------------------------------------------------------

InfoCell::InfoCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, "") {}

// A null item gives a row for a blank item, which carries the announcement tag because isNews
// starts false.
std::shared_ptr<InfoCell> InfoCell::initWithEnterpriseInformation(const std::shared_ptr<Information>& information)
{
    auto cell = std::make_shared<InfoCell>();
    cell->build(information ? *information : Information());
    return cell;
}

// Lays the row out from top to bottom, with y as the top of the next line. A title 20 high puts y
// at 48; without pictures the row is 74 high, with pictures y moves to 136 and the row is 162
// high.
void InfoCell::build(const Information& information)
{
    const double width = kit::Screen::main().size().width;
    kit::View& content = *contentView();

    titleLabel_ = UILabelResize::initResizeLabelWithText(
        information.title.str(), width - 2 * kInset, graphics::Font::system(16), false);
    titleLabel_->setTextColor(kTitleColor);
    UIViewFrame::setOrigin(*titleLabel_, {kInset, kInset});
    content.addSubview(titleLabel_);

    double y = std::trunc(UIViewFrame::height(*titleLabel_) + 28);
    // The joined string is tested as well as the list, so a list holding just one empty piece adds
    // no picture row.
    if (!information.imageUrl.str().empty() && !information.imageUrlArr.empty()) {
        // One row: pictures beyond the screen's width lie outside it.
        for (std::size_t i = 0; i < information.imageUrlArr.size(); ++i) {
            // The step of 82 leaves a gap of 8 between pictures 74 wide: they start at 14, 96, 178
            // and so on.
            auto picture = std::make_shared<kit::ImageView>(
                kit::Rect{kInset + double(i) * kPictureStep, y, kPictureSide, kPictureSide});
            UIImageViewUrlString::setImageWithUrlString(*picture, foundation::Text(information.imageUrlArr[i]),
                LumoBundleImage::named("image_placeholder"));
            content.addSubview(picture);
            pictures_.push_back(std::move(picture));
        }
        // 88 is the picture side of 74 plus 14 of space before the tag line.
        y += kPictureRowHeight;
    }

    tagLabel_ = UILabelLumoCustomLabel::typeLabelWithTagName(tagOf(information));
    // Right-aligned, so the tag's width must be known first. On a screen 375 wide a tag of 30
    // starts at 331.
    UIViewFrame::setOrigin(*tagLabel_, {width - kInset - UIViewFrame::width(*tagLabel_), y});
    content.addSubview(tagLabel_);

    timeLabel_ = UILabelResize::initResizeLabelWithText(
        information.publishTimeString.str(), 120, graphics::Font::system(12), false);
    // Placed from the tag's left edge, which is why the tag is positioned before it. With the tag
    // at 331 and a time 50 wide, the time starts at 273.
    UIViewFrame::setOrigin(*timeLabel_, {UIViewFrame::x(*tagLabel_) - 8 - UIViewFrame::width(*timeLabel_), y});
    content.addSubview(timeLabel_);

    height_ = y + 26;
    setFrame({0, 0, width, height_});
}

// --- Text page ----------------------------------------------------------------------------------

std::shared_ptr<infoDetailViewController> infoDetailViewController::initWithInformation(
    std::shared_ptr<Information> information)
{
    auto page = std::make_shared<infoDetailViewController>();
    // viewDidLoad reads the item without a null check, so a null argument becomes a blank item
    // here.
    page->information = information ? std::move(information) : std::make_shared<Information>();
    return page;
}

// Stacks title, time and text inside the scroll view; each label is sized to its text before the
// next one is placed, because the positions build on the measured heights.
void infoDetailViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    const kit::Size screen = kit::Screen::main().size();
    const double width = screen.width;
    const double addition = additionFontSize();

    scrollView_ = std::make_shared<kit::ScrollView>(view()->bounds());
    scrollView_->setBackgroundColor(graphics::Color::white());
    view()->addSubview(scrollView_);

    titleLabel_ = UILabelResize::initResizeLabelWithText(
        information->title.str(), width - 2 * kInset, graphics::Font::system(kTitleSize + addition), false);
    titleLabel_->setTextColor(kDetailTitleColor);
    UIViewFrame::setOrigin(*titleLabel_, {kInset, kInset});
    scrollView_->addSubview(titleLabel_);

    timeLabel_ = UILabelResize::initResizeLabelWithText(
        information->publishTimeString.str(), kTimeWidth, graphics::Font::system(12), false);
    timeLabel_->setTextColor(kDetailTimeColor);
    // The title starts at 16, so 28 past its height leaves a gap of 12 below it: a title 24 high
    // ends at 40 and the time starts at 52.
    UIViewFrame::setOrigin(*timeLabel_, {kInset, std::trunc(UIViewFrame::height(*titleLabel_) + 28)});
    scrollView_->addSubview(timeLabel_);

    textLabel_ = UILabelResize::initResizeLabelWithText(
        information->content.str(), width - 2 * kInset, graphics::Font::system(kTextSize + addition), false);
    textLabel_->setTextColor(kDetailTitleColor);
    UIViewFrame::setOrigin(
        *textLabel_, {kInset, std::trunc(UIViewFrame::y(*timeLabel_) + UIViewFrame::height(*timeLabel_) + 12)});
    scrollView_->addSubview(textLabel_);

    // The content is as wide as the screen, so the page has no reason to scroll sideways, and it
    // ends one inset below the text.
    scrollView_->setContentSize({width, UIViewFrame::bottom(*textLabel_) + kInset});
}

// --- List ---------------------------------------------------------------------------------------

InformationViewController::InformationViewController() : transfers_(std::make_shared<LumoTransferKeeper>())
{
    (void)informationScreensRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

// Cancels the page requests still held, so they do not run on after the list is gone.
InformationViewController::~InformationViewController() { transfers_->cancelAll(); }

void InformationViewController::viewDidLoad()
{
    // Set ahead of the base's viewDidLoad so that both refresh controls are already switched on
    // while it runs.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
}

// The request step captures the keeper weakly instead of the list, so a step that outlives the
// list does not extend its life. A transfer started while the keeper exists is kept there, where
// the destructor can cancel it.
void InformationViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequest::GetInformationListWithPage(page, std::move(success), std::move(failure));
        if (auto held = transfers.lock())
            held->keep(std::move(transfer));
    });
}

// The base's page step receives the vector to fill and the function that makes an item from each
// entry.
void InformationViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, Informations, Information::initWithDictionary,
        {.checksFlag = true, .clearsBeforeFlag = true});
}

long InformationViewController::numberOfSections(kit::TableView&) { return 1; }

long InformationViewController::numberOfRows(kit::TableView&, long) { return long(Informations.size()); }

// Measures by building a complete row and discarding it, so the cost grows with the item's
// pictures. An index outside the items gives height 0.
std::optional<double> InformationViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= Informations.size())
        return 0.0;
    return InfoCell::initWithEnterpriseInformation(Informations[std::size_t(indexPath.row)])->height();
}

// Makes a new row on each call instead of reusing one, as a row cannot be refilled. An index
// outside the items gives an empty cell.
std::shared_ptr<kit::TableViewCell> InformationViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= Informations.size())
        return std::make_shared<kit::TableViewCell>();
    return InfoCell::initWithEnterpriseInformation(Informations[std::size_t(indexPath.row)]);
}

// A null item gives no page. The text type is tested before the web page is made because its
// content is the text itself, not an address.
std::shared_ptr<kit::ViewController> InformationViewController::pageForInformation(
    const std::shared_ptr<Information>& information)
{
    if (!information)
        return nullptr;
    if (information->Type == Information::kTextType)
        return infoDetailViewController::initWithInformation(information);
    auto page = LumoWebViewController::initWithUrlString(information->content.str());
    // Only the service's own news page gets the token on every navigation.
    page->setIsWithToken(information->Type == Information::kServicePageType);
    return page;
}

void InformationViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Done before the checks, so the highlight clears even when nothing can be opened.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= Informations.size())
        return;
    const auto& information = Informations[std::size_t(indexPath.row)];
    auto page = pageForInformation(information);
    kit::NavigationController* navigation = navigationController();
    // A null item also ends here, since it produced no page; the item is dereferenced only after
    // this point.
    if (!page || !navigation)
        return;
    page->setTitle(tagOf(*information));
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}
