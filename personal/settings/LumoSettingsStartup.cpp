// The settings pages that other folders open by class name: the settings page itself (plain,
// titled with the row's name when {"title": ...} is given), the font size page and the native
// about page.
#include "personal/settings/AboutUsViewController.h"
#include "personal/settings/ChangeFontSizeViewController.h"
#include "personal/settings/MoreInfomationViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

template <class Screen> LumoScreenMakers::ScreenMaker titledMaker()
{
    return [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
        auto screen = std::make_shared<Screen>();
        if (const auto title = foundation::JsonReader(arguments)["title"]; title.isText())
            screen->setTitle(title.stringValue());
        return screen;
    };
}

const bool lumoSettingsScreensRegistered = [] {
    LumoScreenMakers::setScreenMaker("MoreInfomationViewController", titledMaker<MoreInfomationViewController>());
    LumoScreenMakers::setScreenMaker("ChangeFontSizeViewController", titledMaker<ChangeFontSizeViewController>());
    LumoScreenMakers::setScreenMaker("AboutUsViewController", titledMaker<AboutUsViewController>());
    return true;
}();

} // namespace
