#pragma once

// The fixture of the assessment home and introduction tests: a signed-in user (42 of
// organisation 9) against the fake service, list answers and records made to order, a cover
// picture the service serves, a stand-in maker of the report that records its arguments, and
// PNGs kept in the test's home (and in $LUMO_KEEP_SNAPSHOTS when set).
#include "assessment/records/LumoAssessmentHomeListInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "tests/ui/ScreenTest.h"

#include "platform/graphics/BitmapContext.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assessmenttest {

class HomeTest : public uitest::ScreenTest {
protected:
    static constexpr const char* kListPath = "cpCpq/queryCpCpqList";
    static constexpr const char* kCoverPath = "pic/assessment-cover.png";
    static constexpr const char* kReportClass = "LumoNewAssessmentResultReportViewController";

    // A screen the report's stand-in maker makes.
    class ReportStandIn : public kit::ViewController {
    public:
        explicit ReportStandIn(foundation::Json made) : arguments(std::move(made)) { }
        foundation::Json arguments;
    };

    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        replaceScreenMaker(kReportClass, [this](const foundation::Json& arguments) {
            reportArguments.push_back(arguments);
            return std::make_shared<ReportStandIn>(arguments);
        });
        const auto bytes = coverPicture().pngData();
        service.on("GET", kCoverPath, testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
    }

    // Stores the chosen person group (nothing stores none).
    static void storePersonGroup(long long group)
    {
        auto local = LumoConfig::sharedConfig().localConfig();
        if (!local->localCacheConfig)
            local->localCacheConfig = std::make_shared<LumoLocalCacheConfig>();
        local->localCacheConfig->setPersonGrpId(foundation::Number(group));
    }

    // One list item as the service gives it.
    static foundation::Json item(long long id, const std::string& name, const std::string& description = "一段简介",
        bool withCover = false, long long joined = 3)
    {
        return foundation::Json{{"id", id}, {"parentId", 1}, {"openType", 1}, {"name", name}, {"code", "CP" + std::to_string(id)},
            {"description", description}, {"expression", ""}, {"cpqLevelId", 6},
            {"imgUrl", withCover ? kCoverPath : ""}, {"joinedUserCount", joined}, {"examId", 500 + id}};
    }

    // A list answer of `count` items numbered from `first`.
    static foundation::Json page(int first, int count)
    {
        auto result = foundation::Json::array();
        for (int i = first; i < first + count; ++i)
            result.push_back(item(i, "测评" + std::to_string(i)));
        return foundation::Json{{"flag", true}, {"result", result}};
    }

    static std::shared_ptr<LumoAssessmentHomeListInfo> record(const foundation::Json& dictionary)
    {
        return LumoAssessmentHomeListInfo::assessmentHomeListInfoWithDictionary(dictionary);
    }

    // A banner-like cover: a blue gradient with two pale discs.
    static graphics::Image coverPicture()
    {
        graphics::BitmapContext context({710, 312}, 1);
        context.drawLinearGradient({{graphics::Color::rgb(38, 120, 220), graphics::Color::rgb(90, 200, 230)}, {}},
            {0, 0}, {710, 312});
        context.setFillColor(graphics::Color::rgb(255, 255, 255, 0.25));
        context.fillEllipse({420, 40, 240, 240});
        context.fillEllipse({80, 170, 120, 120});
        return context.makeImage();
    }

    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    std::vector<foundation::Json> reportArguments;
};

} // namespace assessmenttest
