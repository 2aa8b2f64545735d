// The module configuration tree: building from the server's list (filtering, null
// replacement) and its lookups, as tables of cases over one configuration.
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoEntranceConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

using foundation::Json;
using foundation::Text;

// Two modules share a code, one module and one page carry codes the registry does not accept,
// one module holds a page code twice, and functions nest three deep.
const Json kResult = Json::parse(R"([
  {"moduleInstId": 1, "moduleName": "学习", "moduleCode": "MODEL_CONFIG_STUDY",
   "attributes": [{"attrCode": "DISPLAY_MODULE_FLAG", "attrName": "显示", "attrValue": null},
                  {"attrCode": "COLOR", "attrValue": "module-red"}],
   "modulePageConfgs": [
     {"pageInstId": 11, "pageCode": "MODEL_CONFIG_STUDY_COURSE_PAGE", "pageName": "课程",
      "attributes": [{"attrCode": "COLOR", "attrValue": "page-blue"}, {"attrCode": "COLOR", "attrValue": "second"}],
      "modulePageItemConfgs": [
        {"itemInstId": 111, "itemCode": "FUN_STUDY_COURSE_PAGE_SHOTCUT", "itemName": "快捷",
         "attributes": [{"attrCode": "SIZE", "attrValue": " -12px"}],
         "subPageItemConfigs": [
           {"itemInstId": 1111, "itemCode": "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "itemName": "栏目",
            "attributes": [{"attrCode": "COLOR", "attrValue": "child-green"}],
            "subPageItemConfigs": [{"itemCode": "FUN_DEEP"}]},
           {"itemCode": "FUN_SECOND_CHILD"}]},
        {"itemInstId": 112, "itemCode": "FUN_PLAIN", "itemName": null}]},
     {"pageCode": "MODEL_CONFIG_SERVICE_FAQ_PAGE", "modulePageItemConfgs": [{"itemCode": "FUN_ON_DROPPED_PAGE"}]},
     {"pageInstId": null, "pageCode": "MODEL_CONFIG_STUDY_GAME_PAGE", "pageName": "闯关"}]},
  {"moduleCode": "MODEL_CONFIG_UNKNOWN",
   "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_MINE_PAGE", "modulePageItemConfgs": [{"itemCode": "FUN_ON_DROPPED_MODULE"}]}]},
  {"moduleInstId": 3, "moduleName": "我的", "moduleCode": "MODEL_CONFIG_MINE",
   "attributes": [{"attrCode": "COLOR", "attrValue": "mine-module"}],
   "modulePageConfgs": [
     {"pageCode": "MODEL_CONFIG_MINE_PAGE", "pageName": "我的", "modulePageItemConfgs": [{"itemCode": "FUN_MINE_PAGE_STUDY_RANK"}]},
     {"pageCode": "MODEL_CONFIG_MINE_PAGE", "pageName": "again", "attributes": [{"attrCode": "COLOR", "attrValue": "second-page"}]}]},
  {"moduleName": "学习2", "moduleCode": "MODEL_CONFIG_STUDY",
   "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_STUDY_COURSE_PAGE", "attributes": [{"attrCode": "ONLY_LATER", "attrValue": "later"}]}]},
  "not a module"
])");

class ModuleConfigTest : public ::testing::Test {
protected:
    LumoEntranceConfig registry;
    // Initialised from `registry`, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    std::shared_ptr<LumoAppConfig> config = LumoAppConfig::initWithArray(kResult, registry);
};

// Names tell apart the two modules that share MODEL_CONFIG_STUDY, which their codes could not, and
// they make a failure readable.
std::vector<std::string> moduleNames(const std::vector<std::shared_ptr<LumoModuleConfig>>& modules)
{
    std::vector<std::string> names;
    for (const auto& module : modules)
        names.push_back(module->moduleName.str());
    return names;
}

TEST_F(ModuleConfigTest, BuildingKeepsAcceptedModulesAndPagesInServerOrder)
{
    // Five elements give three modules: the one with the unknown code goes together with its page,
    // and the plain string at the end is skipped without harm to the rest.
    EXPECT_EQ(moduleNames(config->moduleConfigs), (std::vector<std::string>{"学习", "我的", "学习2"}));
    const auto& study = *config->moduleConfigs[0];
    ASSERT_EQ(study.modulePageConfgs.size(), 2u) << "the service page is not a page code";
    // The class name is not in the server's list; it is the one the registry gives for the page
    // code, stored when the page is built.
    EXPECT_EQ(study.modulePageConfgs[0]->pageClassName, "LumoCourseViewController");
    EXPECT_EQ(study.modulePageConfgs[1]->pageClassName, "LumoAdvantureViewController");
    EXPECT_EQ(study.modulePageConfgs[0]->functionConfigs[0]->functionConfigs.size(), 2u);

    // Nulls become "" and 0; missing keys stay absent.
    EXPECT_EQ(study.attributeConfigs[0]->value, "");
    // The kind is checked because the value alone proves little: an absent number reads as 0 too.
    // A null in the list has to become a real integer 0.
    EXPECT_EQ(study.modulePageConfgs[1]->pageInstanceId.kind(), foundation::Number::Kind::Integer);
    EXPECT_EQ(study.modulePageConfgs[1]->pageInstanceId.integerValue(), 0);
    EXPECT_EQ(study.modulePageConfgs[0]->functionConfigs[1]->name, "");
    // The last module has no `moduleInstId` key at all, which keeps the number absent.
    EXPECT_TRUE(config->moduleConfigs[2]->moduleInstanceId.isAbsent());
    EXPECT_TRUE(study.attributeConfigs[1]->name.isAbsent());
}

TEST_F(ModuleConfigTest, NothingToBuildFromGivesNoModules)
{
    // An empty list, a null, an object and a string all count as nothing to build from. The result
    // is still a usable configuration whose lookups answer null, false or an empty list.
    for (const Json& result : {Json::array(), Json(), Json::object(), Json("x")}) {
        const auto empty = LumoAppConfig::initWithArray(result, registry);
        EXPECT_TRUE(empty->moduleConfigs.empty());
        EXPECT_EQ(empty->moduleConfigWithModuleCode("MODEL_CONFIG_STUDY"), nullptr);
        EXPECT_EQ(empty->functionWithFunctionCode("FUN_PLAIN"), nullptr);
        EXPECT_FALSE(empty->isOpeningFunction("FUN_PLAIN"));
        EXPECT_TRUE(empty->checkFunctionModelWithPageCode("MODEL_CONFIG_MINE_PAGE").empty());
    }
}

TEST_F(ModuleConfigTest, ModuleAndPageLookups)
{
    const auto module = config->moduleConfigWithModuleCode("MODEL_CONFIG_STUDY");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->moduleName, "学习") << "the first of two";
    // The first code is in the server's list but was dropped while building; the others show that
    // case, a trailing space and an empty text each prevent a match.
    for (const char* code : {"MODEL_CONFIG_UNKNOWN", "model_config_study", "MODEL_CONFIG_STUDY ", ""})
        EXPECT_EQ(config->moduleConfigWithModuleCode(code), nullptr) << code;
    EXPECT_EQ(config->moduleConfigWithModuleCode(Text()), nullptr);

    // Despite its name, this finds a page by its page code: "闯关" is the `pageName` of the game
    // page.
    EXPECT_EQ(config->checkFunctionWithFunctionCode("MODEL_CONFIG_STUDY_GAME_PAGE")->name, "闯关");
    EXPECT_EQ(config->checkFunctionWithFunctionCode("MODEL_CONFIG_SERVICE_FAQ_PAGE"), nullptr);
    EXPECT_EQ(config->checkFunctionCodeToModuleConfig("MODEL_CONFIG_MINE_PAGE"), "我的");
    // FUN_PLAIN is in the tree, but as a function and not as a page, so no module is found and the
    // text is absent, not empty.
    EXPECT_TRUE(config->checkFunctionCodeToModuleConfig("FUN_PLAIN").isAbsent());

    struct Case {
        const char* pageCode;
        std::vector<std::string> modules;
    };
    // The result has one entry per matching page, not per module: "我的" appears twice because that
    // module holds the page code twice. Modules come in server order, and module or function codes
    // match nothing.
    for (const auto& c : std::vector<Case>{{"MODEL_CONFIG_MINE_PAGE", {"我的", "我的"}},
             {"MODEL_CONFIG_STUDY_COURSE_PAGE", {"学习", "学习2"}}, {"MODEL_CONFIG_STUDY", {}}, {"FUN_PLAIN", {}}})
        EXPECT_EQ(moduleNames(config->checkFunctionModelWithPageCode(c.pageCode)), c.modules) << c.pageCode;
}

TEST_F(ModuleConfigTest, FunctionSearchIsDepthFirstAndIgnoresModuleAndPageCodes)
{
    struct Case {
        const char* code;
        // A 0 still means found: functions without an `itemInstId`, such as FUN_DEEP, read as 0.
        std::optional<long long> instance; // nullopt: not found
    };
    const std::vector<Case> cases = {
        {"FUN_STUDY_COURSE_PAGE_SHOTCUT", 111},
        {"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", 1111},
        {"FUN_DEEP", 0},
        {"FUN_SECOND_CHILD", 0},
        {"FUN_MINE_PAGE_STUDY_RANK", 0},
        {"FUN_ON_DROPPED_PAGE", std::nullopt},
        {"FUN_ON_DROPPED_MODULE", std::nullopt},
        {"MODEL_CONFIG_STUDY_COURSE_PAGE", std::nullopt},
        {"MODEL_CONFIG_STUDY", std::nullopt},
    };
    for (const auto& c : cases) {
        // The search goes down through child functions: FUN_DEEP is reached by way of
        // FUN_STUDY_COURSE_PAGE_SHOTCUT and FUN_STUDY_COURSE_PAGE_SHOTCUT_LM. What stood on a
        // dropped page or in a dropped module was not kept, so it cannot be found.
        const auto function = config->functionWithFunctionCode(c.code);
        EXPECT_EQ(function != nullptr, c.instance.has_value()) << c.code;
        EXPECT_EQ(config->isOpeningFunction(c.code), c.instance.has_value()) << c.code;
        // The expectations above do not stop the test, so the pointer is checked again before it
        // is dereferenced.
        if (function && c.instance) {
            EXPECT_EQ(function->functionInstanceId.integerValue(), *c.instance) << c.code;
        }
    }
    const auto shortcut = config->functionWithFunctionCode("FUN_STUDY_COURSE_PAGE_SHOTCUT");
    EXPECT_EQ(LumoAppConfig::getFunctionConfigWithFunctionCode("FUN_DEEP", shortcut)->functionCode, "FUN_DEEP");
    // The static search covers the given function and what lies below it. FUN_PLAIN is a sibling
    // of the shortcut on the same page, so it is out of reach from here.
    EXPECT_EQ(LumoAppConfig::getFunctionConfigWithFunctionCode("FUN_PLAIN", shortcut), nullptr);
}

TEST_F(ModuleConfigTest, TheInheritingAttributeLookup)
{
    struct Case {
        const char* code;
        const char* attribute;
        // An absent result and an empty one are different answers: "" means that the attribute
        // exists and its value was null.
        std::optional<std::string> value; // nullopt: absent
    };
    // The nearest holder wins: a function is asked first, then its page, then its module. For the
    // shortcut's COLOR, the function has just SIZE, so the page's first entry, "page-blue", is
    // taken and the module's "module-red" is not reached. The first page with a code settles the
    // matter: the first MODEL_CONFIG_MINE_PAGE has no COLOR, so the answer is the module's
    // "mine-module", not the "second-page" of its twin.
    const std::vector<Case> cases = {
        {"MODEL_CONFIG_STUDY_COURSE_PAGE", "COLOR", "page-blue"}, // the page's first entry
        {"MODEL_CONFIG_STUDY_COURSE_PAGE", "DISPLAY_MODULE_FLAG", ""}, // from the module, null read as ""
        {"MODEL_CONFIG_STUDY_COURSE_PAGE", "ONLY_LATER", std::nullopt}, // a later page with the code does not count
        {"FUN_STUDY_COURSE_PAGE_SHOTCUT", "SIZE", " -12px"}, // the function's own
        {"FUN_STUDY_COURSE_PAGE_SHOTCUT", "COLOR", "page-blue"}, // from its page
        {"FUN_PLAIN", "DISPLAY_MODULE_FLAG", ""}, // from its module
        {"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM", "COLOR", std::nullopt}, // child functions are not searched
        {"MODEL_CONFIG_STUDY", "COLOR", std::nullopt}, // module codes find nothing
        {"MODEL_CONFIG_MINE_PAGE", "COLOR", "mine-module"}, // the first page decides
        {"FUN_MINE_PAGE_STUDY_RANK", "COLOR", "mine-module"},
        {"FUN_ON_DROPPED_PAGE", "COLOR", std::nullopt},
        {"FUN_PLAIN", "MISSING", std::nullopt},
    };
    for (const auto& c : cases) {
        // FUN_STUDY_COURSE_PAGE_SHOTCUT_LM has a COLOR of its own, yet this lookup finds nothing,
        // while functionWithFunctionCode does find that function. The two searches differ in depth
        // and cannot stand in for each other.
        const auto value = config->attributeStringValueWithFunctionCode(c.code, c.attribute);
        EXPECT_EQ(value.hasValue(), c.value.has_value()) << c.code << " " << c.attribute;
        if (c.value) {
            EXPECT_EQ(value, *c.value) << c.code << " " << c.attribute;
        }
    }
    // The text is " -12px": the leading space is skipped and reading stops at the first letter,
    // which leaves -12.
    EXPECT_EQ(
        config->attributeNumberValueWithFunctionCode("FUN_STUDY_COURSE_PAGE_SHOTCUT", "SIZE").integerValue(), -12);
    // An empty text reads as a present 0, while a missing attribute gives an absent number, as the
    // next line shows. A caller that must tell them apart has to ask isAbsent, not compare with 0.
    EXPECT_EQ(config->attributeNumberValueWithFunctionCode("FUN_PLAIN", "DISPLAY_MODULE_FLAG").integerValue(), 0);
    EXPECT_TRUE(config->attributeNumberValueWithFunctionCode("FUN_PLAIN", "MISSING").isAbsent());
}

TEST_F(ModuleConfigTest, NodeAttributeLookups)
{
    const auto& page = *config->moduleConfigs[0]->modulePageConfgs[0];
    EXPECT_EQ(page.attributeStringValueWithAttributeCode("COLOR"), "page-blue") << "the first of two";
    // Neither a null nor an absent code matches an entry, so no attribute is returned by accident.
    EXPECT_EQ(page.attributeConfigWithAttributeCode(Text::null()), nullptr);
    EXPECT_EQ(page.attributeConfigWithAttributeCode(Text()), nullptr);
    // SIZE belongs to a function of this page. Node lookups go neither down to the functions nor
    // up to the module; inheritance exists just in the configuration's own lookup.
    EXPECT_TRUE(page.attributeStringValueWithAttributeCode("SIZE").isAbsent()) << "only the node's own list";
    const auto& shortcut = *page.functionConfigs[0];
    EXPECT_EQ(shortcut.attributeNumberValueWithAttributeCode("SIZE").integerValue(), -12);
    // The same question put to the configuration gives the page's "page-blue"; asked of the node
    // itself, it has no answer.
    EXPECT_TRUE(shortcut.attributeNumberValueWithAttributeCode("COLOR").isAbsent());
}

// A chain of functions `levels` deep, FUN_1 holding FUN_2 and so on, built without recursion.
Json functionChain(int levels)
{
    // Starts with the innermost function and wraps outwards. For three levels, FUN_3 is made
    // first, put into FUN_2, and that into FUN_1, which is returned. With one level the loop does
    // not run. `levels` must be at least 1 for the names to start at FUN_1.
    Json function = {{"itemCode", "FUN_" + std::to_string(levels)}};
    for (int level = levels - 1; level >= 1; --level) {
        Json parent = {{"itemCode", "FUN_" + std::to_string(level)}, {"subPageItemConfigs", Json::array()}};
        // The chain built so far is moved, not copied; a copy would descend through all its
        // levels.
        parent["subPageItemConfigs"].push_back(std::move(function));
        function = std::move(parent);
    }
    return function;
}

// The code of the deepest function along the first children, and how deep it lies.
std::pair<std::string, int> deepestFunction(std::shared_ptr<LumoFunctionConfig> function)
{
    std::pair<std::string, int> deepest{"", 0};
    // Walks in a loop, so the depth of the tree costs no stack. The conditional makes its own copy
    // of the child pointer before the assignment lets go of the parent, so the child stays alive
    // even if that was the last reference.
    for (; function; function = function->functionConfigs.empty() ? nullptr : function->functionConfigs[0])
        deepest = {function->functionCode.str(), deepest.second + 1};
    return deepest;
}

TEST(FunctionNestingTest, FunctionsNestUpToTheLimitAndDeeperOnesAreLeftOut)
{
    // Taken from the platform constant, so the cases around the edge move with it if the limit
    // changes.
    const int limit = foundation::kMaxNestingDepth;
    const struct {
        int levels;
        // The smaller of `levels` and the limit: a chain of exactly the limit is kept whole, and
        // one level more loses just its deepest function.
        int kept;
    } cases[] = {{3, 3}, {limit, limit}, {limit + 1, limit}, {40000, limit}};
    for (const auto& c : cases) {
        const auto [code, depth] = deepestFunction(LumoFunctionConfig::initWithDictionary(functionChain(c.levels)));
        EXPECT_EQ(depth, c.kept) << c.levels;
        // The code confirms which end was cut. Names count from the outside, so the deepest
        // function kept must carry the number of its own depth; had the outer levels been dropped,
        // the numbers would not agree.
        EXPECT_EQ(code, "FUN_" + std::to_string(c.kept)) << c.levels;
    }

    // The same chain under a page of a module: the page's own functions are the first level.
    Json modules = Json::parse(R"([{"moduleCode": "MODEL_CONFIG_STUDY",
        "modulePageConfgs": [{"pageCode": "MODEL_CONFIG_STUDY_COURSE_PAGE", "modulePageItemConfgs": []}]}])");
    modules[0]["modulePageConfgs"][0]["modulePageItemConfgs"].push_back(functionChain(40000));
    LumoEntranceConfig registry;
    const auto config = LumoAppConfig::initWithArray(modules, registry);
    // The page and the module around the chain use up none of the levels: the function at the
    // limit is still found, and the one below it is not.
    EXPECT_TRUE(config->isOpeningFunction("FUN_" + std::to_string(limit)));
    EXPECT_FALSE(config->isOpeningFunction("FUN_" + std::to_string(limit + 1)));
}

} // namespace
