#pragma once

// The fixture of the level question card, circles card and analysis tests: a signed-in user
// against the fake service, a 320-point screen with a plain host screen to lay cells on,
// questions made to order, and saved answers in the user's answer table of a content.
#include "adventure/play/LumoAdvantureContentExamCell.h"
#include "adventure/records/LumoAdvantureContentInfo.h"

#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "app/session/LoginResultInfo.h"
#include "tests/ui/ScreenTest.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/Driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace advanturetest {

class LevelPlayTest : public uitest::ScreenTest {
protected:
    static constexpr long long kContentId = 501;

    void SetUp() override
    {
        ScreenTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        host = std::make_shared<kit::ViewController>();
        navigation = present(host, {320, 568});
        host->view()->setBackgroundColor(LumoAdvantureContentExamCell::kBackgroundColor);
    }

    // An option as the service sends it; `result` marks the user's choice.
    static foundation::Json option(long long id, const std::string& content, bool correct, const std::string& result = "")
    {
        return foundation::Json{{"id", id}, {"content", content}, {"correct", correct ? 1 : 0}, {"result", result}};
    }

    static std::shared_ptr<ExamQuestionInfo> question(
        long long id, int type, foundation::Json extra = foundation::Json::object())
    {
        foundation::Json q{{"id", id}, {"questionTypeId", type}, {"content", std::to_string(id) + "、" + stem(type)}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            q[it.key()] = it.value();
        return ExamQuestionInfo::initWithDictionary(q);
    }

    static std::string stem(int type)
    {
        switch (type) {
        case 1:
            return "发现火情时，第一步应当怎么做？";
        case 2:
            return "下列哪些属于个人防护用品？";
        case 3:
            return "灭火器应每月检查一次压力。";
        case 4:
            return "简述进入受限空间前的准备工作。";
        case 5:
            return "谈谈你对安全文化的理解。";
        default:
            return "电气火灾应使用 $spaces$ 灭火器，不得使用 $spaces$，并先 $spaces$。";
        }
    }

    static std::shared_ptr<LumoAdvantureContentInfo> content(long long contentId = kContentId)
    {
        return LumoAdvantureContentInfo::initWithDictionary(foundation::Json{{"contentType", 2}, {"contentId", contentId}});
    }

    // Adds a saved answer row to the content's table.
    static void save(long long questionId, const std::string& probResult, std::vector<foundation::Number> optionIds = {},
        long long contentId = kContentId)
    {
        ASSERT_TRUE(LumoExamContentAnswerInfo::createAnswerTable(foundation::Value(contentId)));
        LumoExamContentAnswerInfo answer;
        answer.probId = foundation::Text(std::to_string(questionId));
        answer.probResult = foundation::Text(probResult);
        answer.optionIds = std::move(optionIds);
        ASSERT_TRUE(
            LumoExamContentAnswerInfo::saveContentAnswerInfo(answer, foundation::Value(questionId), foundation::Value(contentId)));
    }

    // The view laid on the host screen, alone.
    void lay(const std::shared_ptr<kit::View>& view)
    {
        const auto laid = host->view()->subviews();
        for (const auto& subview : laid)
            subview->removeFromSuperview();
        host->view()->addSubview(view);
        kit::testing::settle();
    }

    // The texts of a fill-in card's blanks, in order.
    static std::vector<std::string> blankTexts(const LumoAdvantureContentExamCell& cell)
    {
        std::vector<std::string> texts;
        if (cell.blankView())
            cell.blankView()->enumerateTextFieldStorageUseBlock(
                [&texts](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>&) {
                    for (const auto& field : fields)
                        texts.push_back(field->text());
                });
        return texts;
    }

    std::shared_ptr<kit::ViewController> host;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

} // namespace advanturetest
