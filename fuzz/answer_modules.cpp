// A service answer to the module-configuration request, as the network core reads it: the
// envelope, then the modules, pages and the function tree (LumoFunctionConfig) built from its
// result, looked up, archived, and restored as when the service cannot be reached.
//
// Holds: a function of the tree is found by its code; the configuration restored from the
// archive is the one the answer built.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/config/LumoConfig.h"

#include "platform/foundation/values/JsonModel.h"

namespace {

// The code of the first function of the first page that has one, or nothing.
foundation::Text firstFunctionCode(const LumoAppConfig& config)
{
    for (const auto& module : config.moduleConfigs)
        for (const auto& page : module->modulePageConfgs)
            for (const auto& function : page->functionConfigs)
                if (!function->functionCode.empty())
                    return function->functionCode;
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (accepted) {
        auto& config = LumoConfig::sharedConfig();
        config.receiveModuleReply(*accepted);
        const auto received = config.appConfig();
        FUZZ_CHECK(received);

        if (const auto code = firstFunctionCode(*received); !code.empty()) {
            const auto found = config.functionWithFunctionCode(code);
            FUZZ_CHECK(found && LumoBaseFunctionConfig::isSameCode(found->functionCode, code));
            config.isOpeningFunction(code);
            received->attributeStringValueWithFunctionCode(code, "PROP_CODE");
            received->attributeNumberValueWithFunctionCode(code, "PROP_CODE");
        }
        for (const auto& module : received->moduleConfigs)
            for (const auto& page : module->modulePageConfgs) {
                received->checkFunctionWithFunctionCode(page->pageCode);
                received->checkFunctionCodeToModuleConfig(page->pageCode);
            }

        FUZZ_CHECK(config.restoreArchivedModules());
        const auto restored = config.appConfig();
        FUZZ_CHECK(restored
            && foundation::JsonModel::toJson(*restored) == foundation::JsonModel::toJson(*received));
    }
    fuzzsupport::settle();
    return 0;
}
