// The catalogue pages that the course page's shortcuts open by class name, each with
// {"requestParam"} (a filter, left unset when empty), and the open classes' screening with
// {"compyClassId", "title"}.
#include "themes/LumoColumnViewController.h"
#include "themes/LumoOpenClassScreeningViewController.h"
#include "themes/LumoOpenClassViewController.h"
#include "themes/LumoThemeViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Turns an empty string into a default-constructed Text, so that a page tells "no filter" from a
// filter by the Text itself and not by its length.
foundation::Text themePagesRequestParam(const foundation::Json& arguments)
{
    const auto text = foundation::JsonReader(arguments)["requestParam"].stringValue();
    return text.empty() ? foundation::Text() : foundation::Text(text);
}

// The filter is set before the page is handed out because LumoThemeViewController sends it with
// its menu request as soon as its view loads; set later, it would miss that first request.
std::shared_ptr<kit::ViewController> makeThemePage(const foundation::Json& arguments)
{
    auto page = std::make_shared<LumoThemeViewController>();
    page->requestParam = themePagesRequestParam(arguments);
    return page;
}

std::shared_ptr<kit::ViewController> makeColumnPage(const foundation::Json& arguments)
{
    auto page = std::make_shared<LumoColumnViewController>();
    page->requestParam = themePagesRequestParam(arguments);
    return page;
}

std::shared_ptr<kit::ViewController> makeOpenClassPage(const foundation::Json& arguments)
{
    auto page = std::make_shared<LumoOpenClassViewController>();
    page->requestParam = themePagesRequestParam(arguments);
    return page;
}

// Unlike the three makers above, passes its arguments through the page's own initialiser and reads
// no requestParam.
std::shared_ptr<kit::ViewController> makeOpenClassScreening(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    return LumoOpenClassScreeningViewController::initWithCompyClassId(
        reader["compyClassId"].number(), reader["title"].stringValue());
}

// The lambda is called on the spot, so classes and makers are registered during static
// initialisation, before main's work needs them.
const bool lumoThemePagesRegistered = [] {
    foundation::registerClasses<LumoThemeViewController, LumoColumnViewController, LumoOpenClassViewController,
        LumoOpenClassScreeningViewController>();
    // The compiler does not tie these strings to the types: a renamed class needs its key changed
    // here and wherever a page is opened by that name.
    LumoScreenMakers::setScreenMaker("LumoThemeViewController", makeThemePage);
    LumoScreenMakers::setScreenMaker("LumoColumnViewController", makeColumnPage);
    LumoScreenMakers::setScreenMaker("LumoOpenClassViewController", makeOpenClassPage);
    LumoScreenMakers::setScreenMaker("LumoOpenClassScreeningViewController", makeOpenClassScreening);
    return true;
}();

} // namespace
