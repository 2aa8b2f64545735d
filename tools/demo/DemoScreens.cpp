/*
 * Builds three demo screens: a paged course list, a one-line text page and a segmented container
 * that shows them as its pages. The container refers to its pages by class name, so
 * registerClasses() must have put those names in the registry before the pages can be made from
 * them. configureModule() describes the same three page codes in the shared app configuration. The
 * course list asks for pages through its base class's paging and keeps the names that its table
 * callbacks read.
 */
#include "tools/demo/DemoScreens.h"

#include "api/LumoNetworkRequest.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

using foundation::Json;

LumoDemoCourseListViewController::LumoDemoCourseListViewController()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

void LumoDemoCourseListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoNetworkRequest::networkManager().getDataWithPath(
            kCoursesPath, Json{{"page", page}}, std::move(success), std::move(failure));
    });
}

void LumoDemoCourseListViewController::failureResultIsLoadMore(bool isLoadMore)
{
    // Failures count as well as successes, so answers() tells that a reply came, not that rows
    // did.
    ++answers_;
    RefreshTableViewController::failureResultIsLoadMore(isLoadMore);
}

void LumoDemoCourseListViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    ++answers_;
    // A refresh replaces the names and a load-more appends: ten names and ten more make twenty,
    // while a refresh with ten goes back to ten.
    if (!isLoadMore)
        courseNames_.clear();
    // An answer that is no object, or has no "result", is taken as an empty page.
    const Json page = json.is_object() ? json.value("result", Json::array()) : Json::array();
    for (const auto& row : page)
        courseNames_.push_back(foundation::JsonReader(row)["courseName"].stringValue());
    // The names are filled first, so numberOfRows() already agrees with the page when the base
    // class deals with it.
    dealWithDataSource(page, isLoadMore);
}

long LumoDemoCourseListViewController::numberOfRows(kit::TableView&, long) { return long(courseNames_.size()); }

std::shared_ptr<kit::TableViewCell> LumoDemoCourseListViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = table.dequeueReusableCell("course");
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "course");
    // The row is not range-checked here; it holds because numberOfRows() counts this same vector.
    // A reused cell still shows its former row, so the text is set each time.
    cell->textLabel()->setText(courseNames_[std::size_t(indexPath.row)]);
    cell->textLabel()->setTextColor(LumoKitStyle::kTitleTextColor);
    return cell;
}

void LumoDemoTextPage::viewDidLoad()
{
    view()->setBackgroundColor(LumoKitStyle::kBackgroundColor);
    auto label = std::make_shared<kit::Label>(kit::Rect{15, 20, view()->bounds().width() - 30, 24});
    // With the title "专题" the line reads "专题：暂无新内容"; without a title the message stands alone.
    label->setText(title().empty() ? std::string("暂无新内容") : title() + "：暂无新内容");
    label->setFont(graphics::Font::system(16));
    label->setTextColor(LumoKitStyle::kTitleTextColor);
    view()->addSubview(label);
}

LumoDemoModuleViewController::LumoDemoModuleViewController()
{
    setTitle("学习");
    setViewControllerConfigs(Json::array({
        {{"ClassName", "LumoDemoCourseListViewController"}, {"Name", "课程"}, {"PageCode", kCoursePageCode}},
        {{"ClassName", "LumoDemoTextPage"}, {"Name", "栏目"}, {"PageCode", kColumnPageCode}},
        {{"ClassName", "LumoDemoTextPage"}, {"Name", "专题"}, {"PageCode", kTopicPageCode}},
    }));
}

void LumoDemoModuleViewController::configureModule()
{
    auto module = std::make_shared<LumoModuleConfig>();
    // These codes and names repeat those in the constructor, so a page added or renamed there
    // needs the same change here.
    for (const auto& [code, name] : {std::pair{kCoursePageCode, "课程"}, std::pair{kColumnPageCode, "栏目"},
             std::pair{kTopicPageCode, "专题"}}) {
        auto page = std::make_shared<LumoModulePageConfig>();
        page->pageCode = code;
        page->name = name;
        module->modulePageConfgs.push_back(std::move(page));
    }
    // A fresh configuration with this one module is set, so nothing of an earlier app
    // configuration is carried over.
    auto app = std::make_shared<LumoAppConfig>();
    app->moduleConfigs = {module};
    LumoConfig::sharedConfig().setAppConfig(app);
}

void LumoDemoModuleViewController::registerClasses()
{
    foundation::registerClasses<LumoDemoCourseListViewController, LumoDemoTextPage, LumoDemoModuleViewController>();
}
