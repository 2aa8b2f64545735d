#pragma once

// The codes that travel with activities: the kind of an activity's content, the entry kinds
// (which are also the opening tags of the screens an activity opens), the origins of a flow
// context, the stage rule and the targets of a course-page banner. The kind table itself is
// LumoCommonMethod's; the entry kinds' text codes are the activity requests'.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LumoActivityCodes {
public:
    // The kind of an activity's content: the index of its `type` code in the table "KS", "LX",
    // "DY", "TP", "CP", "KC", "CJ", "GG", "LINK", "LOGIN", "HD".
    enum Kind : long {
        kKindExam = 0, // "KS"
        kKindPractice = 1, // "LX"
        kKindSurvey = 2, // "DY"
        kKindVote = 3, // "TP"
        kKindAssessment = 4, // "CP"
        kKindCourse = 5, // "KC"
        kKindLottery = 6, // "CJ"
        kKindAdvert = 7, // "GG"
        kKindLink = 8, // "LINK"
        kKindLogin = 9, // "LOGIN"
        kKindActivity = 10, // "HD"
    };
    // The index of a code; LumoCommonMethod::kNotFound for any other text (the empty one too).
    static long kindOfType(std::string_view type);
    // The code of a kind; "" outside the table.
    static std::string typeOfKind(long kind);

    // What the activity flows open for a kind.
    enum class Opening {
        Nothing,
        // The exam's introduction, or its last result once the user has taken part ("KS", "LX").
        ExamOrResult,
        // The introduction, or the survey's result once taken part ("DY", "TP").
        ExamOrSurveyResult,
        // The course details of `activityObjId` ("KC").
        CourseDetails,
        // The web course page of `activityUrl` ("LINK").
        WebPage,
    };
    static Opening openingOfType(std::string_view type);

    // Where an activity was entered from, sent as `enterObjType` by the activity requests, and
    // the opening tag (`lumoExamBackTypeTag`) of the screens an activity opens.
    static constexpr long long kEnterCourse = 3; // "KC": an activity of course details
    static constexpr long long kEnterActivityList = 4; // "ACTLIST"
    static constexpr long long kEnterBanner = 5; // "BANNER"
    static constexpr long long kEnterLink = 6; // "LINK": no opener sets it
    static constexpr long long kEnterAdvert = 7; // "GG": the launch advert
    // The opening tags of task and training-class items (not entry kinds of the requests).
    static constexpr long long kOpeningTask = 1;
    static constexpr long long kOpeningClass = 2;
    // The text code of an entry kind; "" for any other number.
    static std::string enterObjTypeCode(long long enterObjType);

    // The origins of a flow context (`interfaceTargetype`).
    static constexpr unsigned long long kOriginActivity = 0;
    static constexpr unsigned long long kOriginTask = 1;
    static constexpr unsigned long long kOriginClass = 2;
    static constexpr unsigned long long kOriginBanner = 4;

    // The stage rule of `activityStage` (and `activityState` where so stated): 2 opens, 1 is
    // refused as not started, any other value as ended.
    static constexpr long long kStageNotStarted = 1;
    static constexpr long long kStageRunning = 2;
    static constexpr const char* kNotStartedMessage = "此活动未开始";
    static constexpr const char* kEndedMessage = "此活动已结束";
    // Nothing when the activity opens, else the message that refuses it.
    static std::optional<std::string> stageRefusal(long long stage);

    // What a tap on a course-page banner opens (`targetType`); any other value opens nothing.
    enum BannerTarget : std::uint32_t {
        kBannerWebPage = 1,
        kBannerCourse = 2,
        kBannerLongImage = 3,
        kBannerActivity = 4,
        kBannerLevelGame = 5,
    };
    static bool isBannerTarget(std::uint32_t targetType);
};
