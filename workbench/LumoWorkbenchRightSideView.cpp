/*
 * Builds the filter panel and keeps its rows, its filter record and its confirm button in step.
 * initWithDataTypes fills the rows first, then setup creates the views and the record. Edits reach
 * the record by three paths: the search text through setQuery, a date through the date sheet and
 * submitDate, and a chosen option through setUpdates. These paths end in updateDetermineEnabled,
 * so the button follows the record. Confirming passes a copy of the record to the page and slides
 * the sheet out; the close button and a handled choice row slide it out too.
 */
#include "workbench/LumoWorkbenchRightSideView.h"

#include "workbench/LumoWorkbenchPickerView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewAutoResize.h"

#include "platform/kit/Screen.h"

#include <utility>

namespace {

constexpr graphics::Color kSideTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kSideContentColor = graphics::Color::rgb(153, 153, 153);
constexpr const char* kSideCellIdentifier = "LumoWorkbenchSideCell";

// Measured from the screen, so the title bar and the sheet get the same width: a 400-point screen
// gives 328.
double sideSheetWidth() { return kit::Screen::main().size().width * LumoWorkbenchRightSideView::kSheetShare; }

// A row whose type is neither a date (0 or 1) nor one of these, such as 3, is shown but does
// nothing when tapped.
bool isChoiceRow(unsigned long type) { return type == 2 || type == 4 || type == 5; }

// The choice code of an option text; none for a text that is a name.
std::optional<std::string> choiceCode(const std::string& text)
{
    // Codes repeat across option groups: "未点评" and "正常打卡" are both "1", and the two "所有" texts are
    // both "-1". The match is exact, so an option reworded elsewhere would be taken for a name and
    // land in the search text.
    static const std::map<std::string, std::string, std::less<>> codes = {{"未点评", "1"}, {"已点评", "2"},
        {"所有状态", "-1"}, {"所有类型", "-1"}, {"正常打卡", "1"}, {"异常打卡", "999"}, {"日报", "18"}, {"周报", "19"},
        {"月报", "20"}};
    const auto found = codes.find(text);
    return found == codes.end() ? std::nullopt : std::optional<std::string>(found->second);
}

} // namespace

// The frame and title_ are set before setup because setup reads both. The button exists once setup
// has run, so its action is attached last. An empty callback leaves the button without effect.
std::shared_ptr<LumoWorkbenchTitleView> LumoWorkbenchTitleView::showSideTitleViewByTitle(
    const std::string& title, std::function<void()> selectCancelBlock)
{
    auto bar = std::make_shared<LumoWorkbenchTitleView>();
    bar->setFrame({0, 0, sideSheetWidth(), kHeight});
    bar->title_ = title;
    bar->setup();
    bar->cancelButton_->addAction(kit::ControlEvent::TouchUpInside, [selectCancelBlock](kit::Control&) {
        if (selectCancelBlock)
            selectCancelBlock();
    });
    return bar;
}

void LumoWorkbenchTitleView::setup()
{
    setBackgroundColor(graphics::Color::rgb(246, 246, 246));
    cancelButton_ = std::make_shared<kit::Button>();
    cancelButton_->setBackgroundImage(LumoBundleImage::named("work_icon_close"), kit::ControlStates::Normal);
    cancelButton_->setBackgroundImage(LumoBundleImage::named("work_icon_close"), kit::ControlStates::Highlighted);
    cancelButton_->setFrame({15, kHeight - 15 - 30, 30, 30});
    cancelButton_->layer().setCornerRadius(15);
    cancelButton_->setClipsToBounds(true);
    addSubview(cancelButton_);
    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setText(title_);
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    titleLabel_->setFont(graphics::Font::system(17));
    titleLabel_->setTextColor(kSideTitleColor);
    titleLabel_->setBackgroundColor(graphics::Color::clear());
    // The button spans x 15 to 45, so the label starts at 60; keeping 60 free on the right as well
    // centres it in the bar. In a bar 328 wide the label is 208 wide and its middle falls at 164.
    const double labelX = cancelButton_->frame().maxX() + 15;
    titleLabel_->setFrame({labelX, cancelButton_->frame().minY(), frame().width() - 60 - labelX, 30});
    addSubview(titleLabel_);
}

void LumoWorkbenchTitleView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    // The line is centred half its 0.3 width above the bottom edge, so the whole stroke stays
    // inside the bounds: at height 64 it covers 63.7 to 64.
    const double y = bounds().height() - 0.15;
    UIViewAutoResize::drawLineWithLineWidth(context, 0.3, kSideContentColor, {0, y}, {bounds().width(), y});
}

LumoWorkbenchSideCell::LumoWorkbenchSideCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
    titLabel = std::make_shared<kit::Label>();
    titLabel->setFont(graphics::Font::system(17));
    titLabel->setTextColor(kSideTitleColor);
    contentLabel = std::make_shared<kit::Label>();
    contentLabel->setTextAlignment(kit::TextAlignment::Right);
    contentLabel->setText(kPlaceholder);
    logoImageView = std::make_shared<kit::ImageView>();
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{titLabel, contentLabel, logoImageView})
        contentView()->addSubview(part);
    showAllow(false);
}

// Replaces title, content and arrow state together, so a reused cell shows nothing of its former
// row.
void LumoWorkbenchSideCell::setDic(const LumoWorkbenchSideRow& row)
{
    dic_ = row;
    titLabel->setText(row.title);
    contentLabel->setText(row.content);
    showAllow(row.arrow);
}

// arrow_ is kept for layoutSubviews, which sizes the icon by it; hence the layout request at the
// end.
void LumoWorkbenchSideCell::showAllow(bool arrow)
{
    arrow_ = arrow;
    // The grey chevron: the white "icon_next" is drawn for coloured buttons and vanishes on the
    // white panel.
    const auto image = LumoBundleImage::named(arrow ? "icon_next_" : "work_icon_putdown");
    logoImageView->setImage(image);
    logoImageView->setHighlightedImage(image);
    contentLabel->setFont(graphics::Font::system(arrow ? 17 : 14));
    contentLabel->setTextColor(arrow ? kSideTitleColor : kSideContentColor);
    setNeedsLayout();
}

// The title has a fixed width, the icon hangs on the right edge and the content takes what is left
// between them. With a width of 328 and an arrow, the icon starts at 298 and the content runs from
// 124 to 290; the smaller icon starts at 305 and lets the content reach 297.
void LumoWorkbenchSideCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const kit::Rect area = contentView()->bounds();
    titLabel->setFrame({15, 0, 100, area.height()});
    const double side = arrow_ ? 15 : 8;
    logoImageView->setFrame({area.width() - 15 - side, (area.height() - side) / 2, side, side});
    const double contentX = titLabel->frame().maxX() + 9;
    contentLabel->setFrame({contentX, 0, logoImageView->frame().minX() - 8 - contentX, area.height()});
}

std::shared_ptr<LumoWorkbenchRightSideView> LumoWorkbenchRightSideView::showRightSideViewByDataTypes(
    const std::vector<LumoWorkbenchSideRow>& types, long state, const std::string& query, Determine determineBlock,
    DidSelectRow didSelectRowCompletion)
{
    // The panel must be built before setQuery, which writes into the record that setup creates.
    // The handlers can follow the start of the animation because they are read on a later tap.
    auto panel = initWithDataTypes(types, state);
    panel->setQuery(query);
    panel->showSideAnimation();
    panel->determine_ = std::move(determineBlock);
    panel->didSelectRow_ = std::move(didSelectRowCompletion);
    return panel;
}

std::shared_ptr<LumoWorkbenchRightSideView> LumoWorkbenchRightSideView::initWithDataTypes(
    const std::vector<LumoWorkbenchSideRow>& types, long state)
{
    auto panel = std::make_shared<LumoWorkbenchRightSideView>();
    panel->state_ = state;
    // The date rows come first, so the page's rows start at index 2 in the order given. Taps are
    // told apart by a row's type, not by its index.
    panel->datas_ = {{false, 0, "开始时间", kDatePlaceholder}, {false, 1, "结束时间", kDatePlaceholder}};
    panel->datas_.insert(panel->datas_.end(), types.begin(), types.end());
    panel->dateDictionary_ = {{0, std::nullopt}, {1, std::nullopt}};
    // Called here and not from a constructor: setup uses shared_from_this, which needs a
    // shared_ptr that already owns the panel.
    panel->setup();
    return panel;
}

void LumoWorkbenchRightSideView::setup()
{
    LumoBaseCustomAlertView::setup();
    // Must exist before updateDetermineEnabled runs at the end of setup, since that dereferences
    // it.
    taskItemVo_ = LumoTaskItemParamVo::initWithQueryCond("");
    const double width = sideSheetWidth();
    const double height = frame().height();
    // Starts just past the right edge, the same place hideSideAnimation returns it to.
    listView_ = std::make_shared<kit::View>(kit::Rect{frame().width(), 0, width, height});
    listView_->setBackgroundColor(graphics::Color::white());
    addSubview(listView_);
    // The button actions hold the panel weakly. The panel owns the buttons through listView_, so a
    // strong capture would make it keep itself alive.
    std::weak_ptr<kit::View> weak = weak_from_this();
    titleView_ = LumoWorkbenchTitleView::showSideTitleViewByTitle("筛选", [weak] {
        if (auto panel = std::static_pointer_cast<LumoWorkbenchRightSideView>(weak.lock()))
            panel->hideSideAnimation();
    });
    listView_->addSubview(titleView_);
    determineButton_ = std::make_shared<kit::Button>();
    determineButton_->setTitle(std::string("确定"), kit::ControlStates::Normal);
    determineButton_->setTitle(std::string("确定"), kit::ControlStates::Highlighted);
    const auto fill = UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor());
    determineButton_->setBackgroundImage(fill, kit::ControlStates::Normal);
    determineButton_->setBackgroundImage(fill, kit::ControlStates::Highlighted);
    determineButton_->setFrame({22, height - 75, width - 44, 40});
    determineButton_->layer().setCornerRadius(4);
    determineButton_->setClipsToBounds(true);
    determineButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto panel = std::static_pointer_cast<LumoWorkbenchRightSideView>(weak.lock()))
            panel->determine();
    });
    listView_->addSubview(determineButton_);
    const double top = titleView_->frame().maxY();
    // The height leaves a gap above the button. With a panel height of 800 the button starts at
    // 725 and the table is 641 high; from its top at 64 it ends at 705, 20 above the button.
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, top, titleView_->frame().width(), determineButton_->frame().minY() - 44 - 40},
        kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(graphics::Color::clear());
    tableView_->setClipsToBounds(true);
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    auto self = std::static_pointer_cast<LumoWorkbenchRightSideView>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    listView_->addSubview(tableView_);
    updateDetermineEnabled();
}

void LumoWorkbenchRightSideView::setQuery(const std::optional<std::string>& query)
{
    taskItemVo_->queryCond = query ? foundation::Text(*query) : foundation::Text();
    updateDetermineEnabled();
}

// Texts after the first are ignored. An empty list blanks the choice rows and is passed on as no
// value, which is different from passing an empty text.
void LumoWorkbenchRightSideView::setUpdates(const std::vector<std::string>& texts)
{
    const std::string first = texts.empty() ? std::string() : texts.front();
    for (auto& row : datas_)
        if (isChoiceRow(row.type))
            row.content = first;
    updateTaskItemCommentForContent(texts.empty() ? std::nullopt : std::optional<std::string>(first));
    tableView_->reloadData();
}

void LumoWorkbenchRightSideView::updateTaskItemCommentForContent(const std::optional<std::string>& text)
{
    if (!text) {
        // A chooser confirmed without a choice clears the choice, never the name search.
        taskItemVo_->commentState = "";
    } else if (const auto code = choiceCode(*text)) {
        // "已点评", for example, stores "2" and leaves the search text alone.
        taskItemVo_->commentState = *code;
    } else {
        // A text without a code is taken as a name and replaces the search text set by setQuery;
        // the choice code stays as it was.
        taskItemVo_->queryCond = *text;
    }
    updateDetermineEnabled();
}

void LumoWorkbenchRightSideView::updateDetermineEnabled()
{
    // The test is for text, not for a narrowing filter: after "所有状态" the field holds "-1", so the
    // button is enabled.
    const auto& vo = *taskItemVo_;
    determineButton_->setEnabled(!vo.startTime.str().empty() || !vo.endTime.str().empty()
        || !vo.queryCond.str().empty() || !vo.commentState.str().empty());
}

void LumoWorkbenchRightSideView::showSideAnimation()
{
    // The light panel reaches up under the status bar: dark marks while it shows.
    auto& application = kit::Application::shared();
    // Saved once per showing. A second call while the panel is up would otherwise record the
    // panel's own style as the one to restore.
    if (!styleBefore_)
        styleBefore_ = application.statusBarStyle();
    application.setStatusBarStyle(kit::StatusBarStyle::Default);
    std::weak_ptr<kit::View> weak = weak_from_this();
    showAnimation(
        [weak] {
            if (auto panel = std::static_pointer_cast<LumoWorkbenchRightSideView>(weak.lock())) {
                auto frame = panel->listView_->frame();
                const double width = kit::Screen::main().size().width;
                // On a 400-point screen the sheet stops at x 72, flush with the right edge.
                panel->listView_->setFrame({width - sideSheetWidth(), 0, frame.width(), frame.height()});
            }
        },
        {});
}

void LumoWorkbenchRightSideView::hideSideAnimation()
{
    // Taking the saved style out as it is restored makes a repeated hide leave the status bar
    // alone, and lets the next showing save afresh.
    if (styleBefore_)
        kit::Application::shared().setStatusBarStyle(*std::exchange(styleBefore_, std::nullopt));
    std::weak_ptr<kit::View> weak = weak_from_this();
    hideAnimation(
        [weak] {
            if (auto panel = std::static_pointer_cast<LumoWorkbenchRightSideView>(weak.lock())) {
                auto frame = panel->listView_->frame();
                panel->listView_->setFrame({panel->frame().width(), 0, frame.width(), frame.height()});
            }
        },
        {});
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchRightSideView::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class; either
    // way a new cell is made.
    auto cell = std::dynamic_pointer_cast<LumoWorkbenchSideCell>(table.dequeueReusableCell(kSideCellIdentifier));
    if (!cell)
        cell = std::make_shared<LumoWorkbenchSideCell>(kSideCellIdentifier);
    const long row = indexPath.row;
    if (row >= 0 && std::size_t(row) < datas_.size())
        cell->setDic(datas_[std::size_t(row)]);
    return cell;
}

void LumoWorkbenchRightSideView::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    const long row = indexPath.row;
    if (row < 0 || std::size_t(row) >= datas_.size())
        return;
    const unsigned long type = datas_[std::size_t(row)].type;
    if (type == 0 || type == 1) {
        // The sheet opens on the date picked earlier for this row, or on the current date if none
        // was. The panel stays open underneath, unlike after a choice row.
        const auto& stored = dateDictionary_[type];
        std::weak_ptr<kit::View> weak = weak_from_this();
        LumoWorkbenchPickerView::showDatePickerInView(listView_, stored.value_or(foundation::Date::now()), type,
            indexPath, [] {},
            [weak](foundation::Date date, const kit::IndexPath& at, unsigned long sideType) {
                if (auto panel = std::static_pointer_cast<LumoWorkbenchRightSideView>(weak.lock()))
                    panel->submitDate(date, at, sideType);
            });
        return;
    }
    // Without a page handler the tap is ignored and the panel stays. Otherwise the handler runs
    // before the panel starts to slide out.
    if (isChoiceRow(type) && didSelectRow_) {
        didSelectRow_(indexPath, type);
        moveHideSideAnimation();
    }
}

// sideType selects the stored date and the record field, while indexPath selects the row to
// redraw. The row shows dayText, and the record gets its own format from NSDateTimestamp.
void LumoWorkbenchRightSideView::submitDate(foundation::Date date, const kit::IndexPath& indexPath, unsigned long sideType)
{
    dateDictionary_[sideType] = date;
    const long row = indexPath.row;
    if (row >= 0 && std::size_t(row) < datas_.size()) {
        datas_[std::size_t(row)].content = LumoWorkbenchPickerView::dayText(date);
        tableView_->reloadRows({indexPath}, kit::TableViewRowAnimation::None);
    }
    if (sideType == 0)
        taskItemVo_->startTime = NSDateTimestamp::stringyyyy_MM_dd(date);
    else if (sideType == 1)
        taskItemVo_->endTime = NSDateTimestamp::stringyyyy_MM_dd(date);
    updateDetermineEnabled();
}

void LumoWorkbenchRightSideView::determine()
{
    // With no handler to receive the record, the panel stays open.
    if (!determine_)
        return;
    // The list gets a copy: later edits in the panel never change its filter.
    determine_(taskItemVo_->copy(), state_);
    moveHideSideAnimation();
}
