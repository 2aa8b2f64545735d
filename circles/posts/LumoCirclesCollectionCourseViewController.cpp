/*
 * Lists the user's collected courses for picking and reports the choice through a callback. The
 * opener's courses are loaded into infos before the view exists; the base class then drives paging
 * through queryDataSourceIsLoadMore and parseResultWithJson. The header is built once on load and
 * again after each first page, when the total is known. Confirming pops the screen first and hands
 * over the lists afterwards.
 */
#include "circles/posts/LumoCirclesCollectionCourseViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

using foundation::Json;

namespace {

constexpr graphics::Color kHeaderTextColour = graphics::Color::white(0.2);
constexpr const char* kHeaderHead = "共收藏了 ";
constexpr const char* kHeaderTail = " 门课程";

} // namespace

std::shared_ptr<LumoCirclesCollectionCourseViewController> LumoCirclesCollectionCourseViewController::initWithArguments(
    const Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesCollectionCourseViewController>();
    const foundation::JsonReader reader(arguments);
    // Entries that are not objects are skipped, so the list may end up shorter than the array
    // passed in.
    for (const Json& course : reader["infos"].arrayValue())
        if (course.is_object())
            screen->infos->push_back(LumoCourseInfo::initWithDictionary(course));
    return screen;
}

LumoCirclesCollectionCourseViewController::LumoCirclesCollectionCourseViewController() { courseCellType = 1; }

LumoCirclesCollectionCourseViewController::~LumoCirclesCollectionCourseViewController()
{
    // A request that is still running ends with the screen.
    if (transfer_)
        transfer_->cancel();
}

void LumoCirclesCollectionCourseViewController::viewDidLoad()
{
    courseCellType = 1;
    LumoBaseCourseViewController::viewDidLoad();
    CreateheaderView();
}

void LumoCirclesCollectionCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        // Holding the old transfer until the new one is stored means its release cannot happen in
        // the middle of the assignment.
        auto previous = transfer_;
        transfer_ = LumoSharedRequestForPersonal::GetFavoritedCoursesWithPageNumber(page, std::move(success), std::move(failure));
        (void)previous;
    });
}

void LumoCirclesCollectionCourseViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    LumoBaseCourseViewController::parseResultWithJson(json, isLoadMore);
    // Further pages leave the total alone; it is taken from a first page or a refresh.
    if (isLoadMore)
        return;
    allcount = foundation::JsonReader(json)["size"].number();
    CreateheaderView();
}

void LumoCirclesCollectionCourseViewController::CreateheaderView()
{
    const double width = kit::Screen::main().bounds().width();
    headerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    headerView_->setBackgroundColor(graphics::Color::white());
    // Until the first answer has arrived, or when it holds no size, the header counts 0 courses.
    const std::string number = allcount.hasValue() ? allcount.stringValue() : "0";
    graphics::TextAttributes plain;
    plain.font = graphics::Font::system(16);
    plain.foregroundColor = kHeaderTextColour;
    graphics::AttributedString text(std::string(kHeaderHead) + number + kHeaderTail, plain);
    graphics::TextAttributes highlighted;
    highlighted.font = graphics::Font::system(17);
    highlighted.foregroundColor = LumoKitStyle::themeColor();
    // The range counts UTF-16 units, not the bytes of the std::string. The head has 5 units, so
    // for 12 courses the highlight covers {5, 2}.
    text.addAttributes(highlighted, {foundation::utf16Length(kHeaderHead), foundation::utf16Length(number)});
    auto label = std::make_shared<kit::Label>(kit::Rect{kHeaderLeft, 0, width - kHeaderLeft, kHeaderHeight});
    label->setAttributedText(text);
    headerView_->addSubview(label);
    auto line = LumoLineView::initWithSize({width, 0.5});
    line->setFrame({0, kHeaderHeight - 0.5, width, 0.5});
    headerView_->addSubview(line);
    // The header is handed over again after each rebuild, since headerView_ is a new view each
    // time.
    if (tableView())
        tableView()->setTableHeaderView(headerView_);
}

void LumoCirclesCollectionCourseViewController::clickBarButtonItem(kit::Button&, unsigned long)
{
    // Held until the hand-back has run.
    std::shared_ptr<kit::ViewController> popped;
    // The navigation stack may be the last owner of this screen, while the block and both lists
    // are its members. The local pointer keeps them alive through the call below.
    if (auto* navigation = navigationController())
        popped = navigation->popViewController(true);
    if (infoDataCallBlock)
        infoDataCallBlock(*infos, *infosRemove);
}
