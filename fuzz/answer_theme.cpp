// The organisation's theme of a first-page answer, as the network core reads it: the envelope,
// then the theme built from the result's orgTheme object, which rebuilds the theme folder and
// renders the tab icons in the theme colour. The navigation image's address is taken up but
// never fetched (the network is unreachable here).
//
// Holds: a theme colour text that reads as a colour is the theme's colour; the colour's
// components lie in 0..1.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/config/LumoThemeConfig.h"

#include "platform/foundation/values/JsonReader.h"

#include <string>

namespace {

bool isUnit(double component) { return component >= 0 && component <= 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (accepted) {
        const auto& orgTheme = foundation::JsonReader(*accepted)["result"]["orgTheme"].json();
        const LumoThemeConfig theme(orgTheme);
        const auto& color = theme.themeColor;
        FUZZ_CHECK(isUnit(color.red) && isUnit(color.green) && isUnit(color.blue) && isUnit(color.alpha));

        std::string value;
        for (char c : foundation::JsonReader(orgTheme)["themeValue"].stringValue())
            if (c != '#')
                value += c;
        if (const auto parsed = value.empty() ? std::nullopt : LumoThemeConfig::colorFromThemeValue(value))
            FUZZ_CHECK(*parsed == color);
        theme.navigationImagePath();
        theme.iconImagePathWithImageName("tab_study_pre");
    }
    fuzzsupport::settle();
    return 0;
}
