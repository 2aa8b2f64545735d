#pragma once

// The pages of the page containers, made from the names the server's module configuration and
// the screens' page lists give. A page is made only from a registered class (Class.h) that is a
// screen; any other name gives nothing, and the container leaves that entry out. Parameters are
// set through the properties the page's class declares, so a key the page has no property for
// changes nothing.
#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>
#include <string_view>

class LumoPageFactory {
public:
    // A new screen of the class registered under the name, made with its plain constructor; null
    // when no such class is registered, it cannot be made or it is not a screen.
    static std::shared_ptr<kit::ViewController> screenWithClassName(std::string_view className);
    // The page of a {ClassName, Name, PageCode} configuration; null when the class gives no
    // screen or the configuration has no Name or no PageCode (absent or null; an empty text is
    // a value).
    static std::shared_ptr<kit::ViewController> screenWithPageConfig(const foundation::Json& config);
    // A {ClassName, Name, PageCode} configuration.
    static foundation::Json pageConfig(std::string className, std::string name, std::string pageCode);
    // Sets every entry of the dictionary on the page by key, through the page class's own or
    // inherited properties; unknown keys, values that do not fit and pages outside the class
    // registry are passed over. The number of entries set.
    static int setParams(kit::ViewController& page, const foundation::Json& params);
    // The page's class is the one registered under the name or derives from it.
    static bool isKindOfClassNamed(const kit::ViewController& page, std::string_view className);
    // The table of a page that has one (LumoTableViewPage); null otherwise.
    static kit::TableView* tableViewOf(const kit::ViewController& page);
};
