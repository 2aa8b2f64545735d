/*
 * Feeds the paged teacher list from a search by text and puts a count line over it. viewDidLoad
 * builds the list, queryDataSourceIsLoadMore gives queryPage a closure that sends one page's
 * request, and parseResultWithJson lets the base list take an answer before it adds the count. The
 * search text is given at construction and stays the same, so further pages ask for the same text
 * as the first.
 */
#include "foundations/themes/LumoFamousTeacherSearchResultViewController.h"

#include "api/LumoSharedRequestForFamousTeacher.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <string>

namespace {
const bool lumoFamousTeacherSearchResultViewControllerRegistered = (foundation::registerClasses<LumoFamousTeacherSearchResultViewController>(), true);
}

void LumoFamousTeacherSearchResultViewController::viewDidLoad()
{
    setUpList();
    setTitle(searchText_.str());
}

void LumoFamousTeacherSearchResultViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The empty object is handed over as a first-page success whatever isLoadMore says, and the
    // return keeps queryPage from running.
    if (searchText_.isNothing()) {
        successResultWithJson(foundation::Json::object(), false);
        return;
    }
    // The closure below captures this value and not the page, so it needs no member of the page
    // when it runs.
    const foundation::Value text(searchText_.str());
    queryPage(isLoadMore,
        [text](long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure) {
            LumoSharedRequestForFamousTeacher::SearchFamousTeacherWithText(
                text, page, std::move(success), std::move(failure));
        });
}

void LumoFamousTeacherSearchResultViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    LumoFamousTeacherListPage::parseResultWithJson(json, isLoadMore);
    // A further page leaves the header alone. The count comes from the answer's "size" field, not
    // from the number of rows received.
    if (!isLoadMore)
        tableView()->setTableHeaderView(createheaderViewWithCount(foundation::JsonReader(json)["size"].number()));
}

std::shared_ptr<kit::View> LumoFamousTeacherSearchResultViewController::createheaderViewWithCount(
    const foundation::Number& count)
{
    const double width = kit::Screen::main().size().width;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(kHeaderBackground);

    const std::string prefix = LumoLocalizedString::localized("共搜索到");
    const std::string digits = std::to_string(count.integerValue());
    graphics::TextAttributes plain;
    plain.font = graphics::Font::system(12);
    plain.foregroundColor = kHeaderTextColor;
    graphics::AttributedString text(prefix + digits + LumoLocalizedString::localized("个名师"), plain);
    graphics::TextAttributes grey;
    grey.foregroundColor = kCountColor;
    // The range is a start and a length in UTF-16 units, not bytes. With the prefix as written in
    // the source and a count of 25 it is {4, 2}, while the prefix takes 12 bytes in UTF-8.
    text.addAttributes(grey, {foundation::utf16Length(prefix), foundation::utf16Length(digits)});

    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(12));
    label->setAttributedText(text);
    label->setFrame({15, 0, width - 30, kHeaderHeight});
    header->addSubview(label);
    return header;
}
