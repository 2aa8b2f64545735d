// The question view of every question type in the answering, display and analysis modes: its
// layout at two screen widths, the answers restored from the answer store (real SQLite, signed
// in), the analysis block, media only from web addresses, and pictures of each type.
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/questions/LumoRadioCustomButton.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "app/config/LumoConfig.h"
#include "media/players/LumoCourseControlView.h"
#include "storage/Database.h"
#include "storage/LumoCurrentUser.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/ImageLoader.h"
#include "tests/api/ApiTest.h"
#include "tests/exam/PictureChecks.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <set>

using namespace kit::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using foundation::Json;

constexpr graphics::Color kViewHeading = graphics::Color::rgb(33, 33, 33);
constexpr graphics::Color kViewGreen = graphics::Color::rgb(48, 173, 9);
// These two colours stand in for the placeholder and the empty picture, and differ from the other
// test pictures, so one pixel tells which is drawn.
const graphics::Color kViewPlaceholder = graphics::Color::rgb(0, 200, 200);
const graphics::Color kViewEmpty = graphics::Color::rgb(200, 0, 200);
// Shared by store() and viewPaper(): a view finds the stored answers because both use this paper
// id.
constexpr long kViewPaperId = 301;

// The "result" key is left out, not set to 0, for an option that was not chosen.
Json viewOption(int id, const std::string& content, bool correct = false, bool selected = false)
{
    Json option{{"id", id}, {"content", content}, {"correct", correct ? 1 : 0}};
    if (selected)
        option["result"] = "1";
    return option;
}

// One question of each type, as the service sends them.
std::shared_ptr<ExamQuestionInfo> viewQuestion(int type)
{
    // The id follows from the type, so type 2 is question 102, the number the tests pass to
    // store(). Option ids are built alike: 21 to 24 belong to type 2.
    Json question{{"id", 100 + type}, {"questionTypeId", type}, {"quesType", 1}};
    switch (type) {
    case 1:
        question["content"] = "下列哪一座城市是中国的首都？";
        question["description"] = "北京是中华人民共和国的首都，也是全国的政治和文化中心。";
        // The right option is the first and the chosen one the second, so a test can tell a shown
        // choice from a shown solution.
        question["examQuestionOptionVos"] = Json::array(
            {viewOption(11, "北京", true), viewOption(12, "上海", false, true), viewOption(13, "广州"), viewOption(14, "深圳")});
        break;
    case 2:
        question["content"] = "以下哪些城市是直辖市？";
        question["description"] = "直辖市有北京、天津、上海和重庆。";
        // Options 21 and 23 are right, at positions 0 and 2, which the analysis writes as "AC".
        question["examQuestionOptionVos"] = Json::array({viewOption(21, "北京", true, true), viewOption(22, "广州"),
            viewOption(23, "上海", true), viewOption(24, "深圳")});
        break;
    case 3:
        question["content"] = "地球绕着太阳转。";
        // No description here, so this type also covers the analysis without an explanation.
        question["examQuestionOptionVos"] = Json::array({viewOption(31, "对", true), viewOption(32, "错")});
        break;
    case 4:
        question["content"] = "请谈谈你对终身学习的看法。";
        question["refrence"] = "学习是一辈子的事。";
        // Used to fill the answer field when a view is given no answer with a text of its own.
        question["result"] = "服务器上的回答";
        break;
    case 5:
        question["content"] = "请上传一份你的作品。";
        break;
    case 6:
        // Each $spaces$ becomes one text field. The reference holds the parts for the fields in
        // order, joined by the @lu$mo@ separator.
        question["content"] = "中国的首都是$spaces$，最大的城市是$spaces$。";
        question["refrence"] = "北京@lu$mo@上海";
        question["description"] = "北京是首都，上海人口最多。";
        break;
    default:
        question["content"] = "";
        break;
    }
    return ExamQuestionInfo::initWithDictionary(question);
}

// With the default of 1 the options keep their order; kRandomOrder makes each new view shuffle
// them. The id is set apart from the dictionary, as it decides which stored answers are read.
std::shared_ptr<ExamInfo> viewPaper(unsigned long orderType = 1)
{
    auto paper = ExamInfo::initWithDictionary({{"type", 1}, {"needRandomOption", orderType}});
    paper->id = foundation::Value(kViewPaperId);
    return paper;
}

// The ids in the model's present order, which is how the tests see whether a shuffle took place.
std::vector<long long> questionOptionIds(const ExamQuestionInfo& question)
{
    std::vector<long long> ids;
    for (const auto& option : question.examQuestionOptionInfos)
        ids.push_back(option->id.integerValue());
    return ids;
}

// The list reports positions, which change with a shuffle, so they are turned into ids through the
// same question and sorted. With the order 23, 21, 24, 22 and positions 0 and 1 checked, the
// result is 21, 23. The question must be the one the view was built from, and not shuffled again
// since.
std::vector<long long> questionCheckedIds(const ExamQuestionView& builder, const ExamQuestionInfo& question)
{
    std::vector<long long> ids;
    for (long index : builder.radioButtonView()->getCheckRadios())
        ids.push_back(question.examQuestionOptionInfos[static_cast<std::size_t>(index)]->id.integerValue());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Looks at direct children only, in the order they were added. The pointers are not owned and last
// no longer than the children themselves.
template <class T> std::vector<T*> questionChildren(const kit::View& view)
{
    std::vector<T*> found;
    for (const auto& child : view.subviews())
        if (auto* typed = dynamic_cast<T*>(child.get()))
            found.push_back(typed);
    return found;
}

// The question's picture: the child image view of the picture's 135-point height.
kit::ImageView* questionPicture(const kit::View& view)
{
    // Null when no child has that height. If several had it, the last one would be returned.
    kit::ImageView* picture = nullptr;
    for (auto* candidate : questionChildren<kit::ImageView>(view))
        if (candidate->frame().height() == 135)
            picture = candidate;
    return picture;
}

// Searches below the direct children too, needs the whole text to match and returns the first hit.
// An absent label gives null, which some tests expect.
kit::Label* questionLabel(const kit::View& root, const std::string& text)
{
    for (auto* label : findAllOf<kit::Label>(&root, false))
        if (label->text() == text)
            return label;
    return nullptr;
}

// For labels that start with a fixed heading and go on with the answer, such as "参考答案：AC".
kit::Label* questionLabelStarting(const kit::View& root, const std::string& prefix)
{
    for (auto* label : findAllOf<kit::Label>(&root, false))
        if (label->text().starts_with(prefix))
            return label;
    return nullptr;
}

// The 0.5-high separator lines, top to bottom.
std::vector<kit::ImageView*> questionLines(const kit::View& container)
{
    // Nothing is sorted here: the order is that of the subviews. Callers take index 0 as the line
    // under the stem and 1 as the closing line, so they rely on the stem's line being added first.
    // Comparing with 0.5 is exact, as that value has an exact binary form.
    std::vector<kit::ImageView*> found;
    for (auto* image : questionChildren<kit::ImageView>(container))
        if (image->frame().height() == 0.5)
            found.push_back(image);
    return found;
}

class QuestionHostScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::rgb(240, 240, 240)); }
};

// Writes down the editing calls in order, so one list shows both which calls came and when.
class QuestionRecordingDelegate : public ExamQuestionViewDelegate {
public:
    void didBeginEditingTextField(kit::View&, long) override { events.push_back("begin"); }
    void didEndEditingTextField(kit::View&, long) override { events.push_back("end"); }
    bool shouldChangeTextField(kit::View&, graphics::Range, const std::string& string, long) override
    {
        // Recorded before the decision, so a refused change shows up among the events as well.
        events.push_back("change " + string);
        return string != "x";
    }
    std::vector<std::string> events;
};

class QuestionViewTest : public apitest::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // The answer store works for a signed-in user, so one is provided before any test stores
        // or restores an answer.
        LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(7); });
        usePictures({{"image_placeholder", kViewPlaceholder}, {"No_topic", kViewEmpty},
            {"rush_learn_bg_abc01", graphics::Color::rgb(200, 0, 0)},
            {"rush_learn_bg_abc02", graphics::Color::rgb(0, 200, 0)},
            {"rush_icon_wrong", graphics::Color::rgb(0, 0, 200)}, {"rush_icon_right", graphics::Color::rgb(200, 200, 0)}});
        // A picture kept from an earlier test would be shown without a request and upset the tests
        // that wait for or count requests.
        net::ImageLoader::shared().clear();
        // Must precede the building of any question view: the layout check expects the option rows
        // to carry this class name.
        LumoRadioCustomButton::registerClass();
        host_ = std::make_shared<QuestionHostScreen>();
        show(host_, {375, 667});
    }
    void TearDown() override
    {
        // The user, the configuration and the picture cache are shared by the whole process, so
        // they are put back here or they would reach the next test. The base's teardown comes
        // last, mirroring SetUp.
        LumoCurrentUser::setProvider({});
        storage::Database::closeIdleConnections();
        LumoConfig::sharedConfig().setLocalConfig(nullptr);
        net::ImageLoader::shared().clear();
        ApiTest::TearDown();
    }

    // Question views take no width and lay themselves out by the main screen, so this has to be
    // called before the view is built. The host's own view is left alone.
    void useWidth(double width) { kit::Screen::main().setSize({width, 667}); }

    // Puts the container on screen (below a 20-point margin) and settles.
    void place(const ExamQuestionView& builder)
    {
        // Iterates over a copy, since removing a view changes the list of subviews being walked.
        for (const auto& old : std::vector<std::shared_ptr<kit::View>>(host_->view()->subviews()))
            old->removeFromSuperview();
        // Only the origin moves; the size worked out by the builder stays, and the layout test
        // compares it with viewHeight(). The 20 points return in the pixel positions of the
        // picture test.
        builder.view()->setFrame({{0, 20}, builder.view()->frame().size});
        host_->view()->addSubview(builder.view());
        settle();
    }

    // Saves one answer as the app would, with the chosen options as ids and written or filled-in
    // text as a string. A failed ASSERT leaves this helper but not the test that called it. Tests
    // call it several times for one paper, so creating the table must work when it already exists.
    static void store(long questionId, std::vector<long> options, const std::string& text = "")
    {
        LumoExamContentAnswerInfo answer;
        answer.probId = std::to_string(questionId);
        answer.probResult = text;
        std::vector<foundation::Number> ids;
        for (long id : options)
            ids.emplace_back(id);
        answer.optionIds = ids;
        ASSERT_TRUE(LumoExamContentAnswerInfo::createAnswerTable(foundation::Value(kViewPaperId)));
        ASSERT_TRUE(LumoExamContentAnswerInfo::storeAnswer(answer, foundation::Value(kViewPaperId)));
    }

    void keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        ASSERT_TRUE(kit::testing::keepSnapshot(path));
    }

    std::shared_ptr<QuestionHostScreen> host_;
};

// --- Layout of every type in every mode ---------------------------------------------------------

// What the Parts give for the stem and answer area of a question, checked against the
// container; returns the y below them.
double checkQuestionBody(const ExamQuestionView& builder, const ExamQuestionInfo& question, int mode, double width)
{
    const kit::View& container = *builder.view();
    // A question without a type has just its picture, centred: x is 125 at width 320 and 152.5 at
    // 375. The checks below need a badge and a stem, so it returns early.
    if (question.type == 0) {
        auto pictures = questionChildren<kit::ImageView>(container);
        EXPECT_EQ(pictures.size(), 1u);
        if (!pictures.empty()) {
            EXPECT_EQ(pictures[0]->frame(), (kit::Rect{(width - 70) / 2, 50, 70, 102}));
        }
        return 102;
    }
    auto* badge = questionLabel(container, question.typeName.str());
    EXPECT_NE(badge, nullptr);
    if (badge) {
        // Ends 15 points from the right edge: at 375 it spans 310 to 360.
        EXPECT_EQ(badge->frame(), (kit::Rect{width - 65, 0, 50, 18}));
        EXPECT_EQ(badge->backgroundColor(), ExamQuestionView::badgeColorForType(question.type));
        EXPECT_EQ(badge->textColor(), graphics::Color::white());
        EXPECT_EQ(badge->font(), graphics::Font::system(12));
        EXPECT_EQ(badge->layer().cornerRadius(), 3);
    }
    // In a fill-in question the stem and its fields are one body, so there is no separate stem
    // label, no list and no closing line to check.
    if (question.type == 6) {
        const auto& body = builder.blankView();
        EXPECT_TRUE(body);
        if (!body)
            return 0;
        // The height depends on the width, so the label is asked again with the same width - 10
        // that the frame uses.
        EXPECT_EQ(body->frame(), (kit::Rect{5, 23, width - 10, double(body->attributedLabel()->getHeightWithWidth(width - 10))}));
        EXPECT_THAT(questionLines(container), IsEmpty()) << "no separators for fill-in questions";
        return 23 + body->frame().height();
    }
    // The box is as high as the text wrapped at width - 60, while the label inside is width - 30
    // wide: 315 against 345 on a 375-point screen. The label can thus need fewer lines than its
    // box allows, which is why its centring is checked below.
    const double stemHeight = graphics::TextMeasurer::boundingSize(
        question.content.str(), graphics::Font::system(16), {width - 60, UILabelResize::kUnboundedHeight})
                                  .height;
    auto* stem = questionLabel(container, question.content.str());
    EXPECT_NE(stem, nullptr);
    if (!stem)
        return 0;
    EXPECT_EQ(stem->superview()->frame(), (kit::Rect{0, 23, width, stemHeight}));
    EXPECT_EQ(stem->font(), graphics::Font::system(16));
    EXPECT_EQ(stem->frame().x(), 15);
    EXPECT_EQ(stem->frame().width(), width - 30);
    EXPECT_DOUBLE_EQ(stem->frame().midY(), stemHeight / 2) << "centred in its box";
    // Positions drop their fraction at each step, and the check must do so at the same points or
    // it drifts by a point. A stem 19.1 high gives 72.1, so the next part starts at 72.
    double y = std::trunc(23 + stemHeight + 30);
    const auto separators = questionLines(container);
    EXPECT_EQ(separators.size(), 2u);
    if (!separators.empty()) {
        // The stem's frame is relative to its box, which starts at 23, hence the added 23.
        EXPECT_DOUBLE_EQ(separators[0]->frame().y(), 23 + stem->frame().maxY() + 10) << "10 below the stem label";
        EXPECT_EQ(separators[0]->frame().width(), width);
    }
    switch (question.type) {
    case 1:
    case 2:
    case 3: {
        const auto& list = builder.radioButtonView();
        EXPECT_TRUE(list);
        if (!list)
            return 0;
        EXPECT_EQ(list->view()->frame().origin, (kit::Point{0, y}));
        // Options react to touch only while answering; the two other modes show them as they are.
        EXPECT_EQ(list->canTouch(), mode == 0);
        EXPECT_EQ(list->radioWidth(), static_cast<int>(width));
        double rowsBottom = 0;
        for (const auto& row : list->optionViews()) {
            EXPECT_EQ(row->className(), "LumoRadioCustomButton");
            auto* asRow = dynamic_cast<LumoRadioOptionRow*>(row.get());
            auto* text = asRow ? asRow->optionLabel().get() : nullptr;
            EXPECT_NE(text, nullptr);
            if (text) {
                // Each row is as high as its own text plus 20 points, so a wrapped option makes
                // only its own row taller.
                EXPECT_DOUBLE_EQ(row->frame().height(), text->frame().height() + 20) << text->text();
            }
            rowsBottom = std::max(rowsBottom, row->frame().maxY());
        }
        // The list may be taller than its rows but must not cut off the lowest one.
        EXPECT_GE(list->view()->frame().height(), rowsBottom);
        y = std::trunc(y + list->view()->frame().height() + 20);
        break;
    }
    case 4: {
        auto* mine = questionLabel(container, "我的回答:");
        // While answering there is no heading above the field. In the other modes the heading
        // takes its own height plus 10, so the field moves down by that much.
        if (mode == 0) {
            EXPECT_EQ(mine, nullptr);
        } else {
            EXPECT_NE(mine, nullptr);
            if (mine) {
                EXPECT_EQ(mine->frame().origin, (kit::Point{15, y}));
                y = std::trunc(y + mine->frame().height() + 10);
            }
        }
        const auto& field = builder.TextView();
        EXPECT_TRUE(field);
        if (!field)
            return 0;
        EXPECT_EQ(field->frame(), (kit::Rect{10, y, width - 20, 60}));
        EXPECT_EQ(field->backgroundColor(), graphics::Color::rgb(245, 251, 255));
        EXPECT_EQ(field->layer().borderColor(), graphics::Color::rgb(122, 200, 255));
        EXPECT_EQ(field->layer().borderWidth(), 0.5);
        EXPECT_EQ(field->layer().cornerRadius(), 5);
        EXPECT_EQ(field->font(), graphics::Font::system(15));
        EXPECT_EQ(field->isEditable(), mode == 0);
        y = std::trunc(y + 60 + 10);
        break;
    }
    // A type 5 question has nothing between stem and closing line, so y stays at the value worked
    // out from the stem.
    default:
        break;
    }
    // The count was checked with an EXPECT, which does not stop the function, so the index needs
    // its own guard.
    if (separators.size() == 2) {
        EXPECT_EQ(separators[1]->frame().y(), y) << "the closing line";
    }
    return y;
}

// The analysis block under the body; returns its height.
double checkQuestionAnalysis(const ExamQuestionView& builder, const ExamQuestionInfo& question, double top, double width)
{
    // The block has no accessor, so it is known by its place, its full width and the answer label
    // within it. The position is compared exactly, so top must be the value checkQuestionBody
    // returned, unrounded.
    kit::View* block = nullptr;
    for (const auto& child : builder.view()->subviews())
        if (child->frame().y() == top && child->frame().width() == width && questionLabelStarting(*child, "参考答案："))
            block = child.get();
    EXPECT_NE(block, nullptr);
    if (!block)
        return 0;
    EXPECT_EQ(block->frame().x(), 0);
    auto* answer = questionLabelStarting(*block, "参考答案：");
    EXPECT_EQ(answer->frame().origin, (kit::Point{15, 21}));
    // Follows the block downwards. With an answer 19 high and an explanation 15 high, the heading
    // sits at 40 + 15 = 55, the explanation at 40 + 44 = 84, and the block ends at 84 + 15 + 15 =
    // 114.
    double y = 21 + answer->frame().height();
    if (!question.desc.empty()) {
        auto* heading = questionLabel(*block, "题目解析：");
        EXPECT_NE(heading, nullptr);
        if (heading) {
            EXPECT_EQ(heading->frame(), (kit::Rect{15, y + 15, 200, 16}));
            EXPECT_EQ(heading->font(), graphics::Font::boldSystem(16));
            EXPECT_EQ(heading->textColor(), kViewHeading);
        }
        auto* explanation = questionLabel(*block, question.desc.str());
        EXPECT_NE(explanation, nullptr);
        if (explanation) {
            EXPECT_EQ(explanation->frame().origin, (kit::Point{15, y + 15 + 16 + 13}));
            EXPECT_EQ(explanation->textColor(), graphics::Color::rgb(86, 86, 86));
            EXPECT_EQ(explanation->font(), graphics::Font::system(12));
            EXPECT_LE(explanation->frame().width(), width - 30);
            y += 15 + 16 + 13 + explanation->frame().height() + 15;
        }
    } else {
        // Without a description the block ends right under the answer: no heading, and no space
        // kept for one.
        EXPECT_EQ(questionLabel(*block, "题目解析："), nullptr);
    }
    EXPECT_DOUBLE_EQ(block->frame().height(), y);
    return y;
}

TEST_F(QuestionViewTest, EveryTypeInEveryModeAtBothWidths)
{
    for (double width : {320.0, 375.0}) {
        for (int type : {1, 2, 3, 4, 5, 6, 0}) {
            for (int mode : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << "width " << width << " type " << type << " mode " << mode);
                // Set before the builder runs, because the view reads the screen's width while it
                // is built.
                useWidth(width);
                auto question = viewQuestion(type);
                // Mode 2 passes a chosen position even to types without options, where it must not
                // disturb the layout.
                auto builder = ExamQuestionView::initWithQuestionInfo(
                    question, mode == 2 ? ExamQuestionView::Answer(ExamQuestionAnswer::withPositions({0})) : std::nullopt,
                    mode, viewPaper());
                place(*builder);
                EXPECT_EQ(builder->questionInfoType(), static_cast<unsigned long>(type));
                EXPECT_EQ(builder->questionViewType(), mode);
                // False even in mode 2: the flag belongs to views from initWithAnswerQuestionInfo,
                // not to the mode.
                EXPECT_FALSE(builder->isAnswer());
                EXPECT_EQ(builder->view()->backgroundColor(), graphics::Color::white());
                EXPECT_EQ(builder->view()->frame().size, (kit::Size{width, static_cast<double>(builder->viewHeight())}));
                double y = checkQuestionBody(*builder, *question, mode, width);
                // The analysis adds its own height and a margin of 15 below. Only the total is cut
                // to a whole number, as the block's height may have a fraction.
                if (mode != 0)
                    y += checkQuestionAnalysis(*builder, *question, y, width) + 15;
                EXPECT_EQ(builder->viewHeight(), static_cast<int>(std::trunc(y)));
            }
        }
    }
}

TEST_F(QuestionViewTest, PictureAndAudioSitUnderTheStemWithTheSeparatorTenBelow)
{
    auto picture = viewQuestion(1);
    picture->examType = ExamQuestionInfo::kPictureMaterial;
    picture->url = "pic/question.png";
    auto audio = viewQuestion(5);
    audio->examType = ExamQuestionInfo::kAudioMaterial;
    audio->url = "media/clip.mp3";
    audio->audioTime = foundation::Value(75);
    for (double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        useWidth(width);
        auto withPicture = ExamQuestionView::initWithQuestionInfo(picture, std::nullopt, 0, nullptr);
        place(*withPicture);
        const double stemBottom = questionLabel(*withPicture->view(), picture->content.str())->superview()->frame().maxY();
        // The same start as for any part below the stem, taken here from the box's real bottom
        // edge.
        const double y = std::trunc(stemBottom + 30);
        kit::ImageView* image = questionPicture(*withPicture->view());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->frame(), (kit::Rect{20, y, width - 40, 135}));
        EXPECT_TRUE(image->isUserInteractionEnabled()) << "tap to show it full screen";
        // Picture and gap take 135 + 10 = 145 points. The separator line and the option list both
        // start there.
        EXPECT_EQ(questionLines(*withPicture->view())[0]->frame().y(), y + 135 + 10);
        EXPECT_EQ(withPicture->radioButtonView()->view()->frame().y(), y + 145);

        auto withAudio = ExamQuestionView::initWithQuestionInfo(audio, std::nullopt, 0, nullptr);
        place(*withAudio);
        const auto& bar = withAudio->controlView();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->frame(), (kit::Rect{10, y, width - 20, 60}));
        EXPECT_FALSE(bar->isControlEnable());
        // The length comes from the question's audioTime, so the bar knows it while its controls
        // are still disabled.
        EXPECT_EQ(bar->videoDuration(), 75);
        EXPECT_EQ(bar->backgroundColor(), graphics::Color::white());
        // A relative address is completed with the service's base address.
        EXPECT_EQ(bar->mediaURLString(), service.baseUrl() + "media/clip.mp3");
        EXPECT_EQ(questionLines(*withAudio->view())[0]->frame().y(), bar->frame().maxY() + 10);
        // The bar's 60 points and the gap of 10 make 70, with nothing further below for this type.
        EXPECT_EQ(withAudio->viewHeight(), static_cast<int>(y + 70));
    }
}

// The stem's picture shows whole in its band, whatever its shape: nothing of the question is cut.
TEST_F(QuestionViewTest, QuestionPictureShowsWholeAtItsProportions)
{
    struct Case {
        const char* url;
        kit::Size pixels;
    };
    // An upright picture, one close to 4:3 and a banner of 6:1. In a band 335 by 135 the first two
    // are limited by the height and the banner by the width, so both directions of fitting are
    // covered.
    for (const Case& c : {Case{"pic/upright.png", {300, 400}}, Case{"pic/squarish.png", {360, 272}},
             Case{"pic/banner.png", {1200, 200}}}) {
        SCOPED_TRACE(c.url);
        const auto bytes = graphics::Image::filled(graphics::Color::rgb(200, 40, 40), c.pixels).pngData();
        service.on("GET", c.url, testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
        auto question = viewQuestion(3);
        question->examType = ExamQuestionInfo::kPictureMaterial;
        question->url = c.url;
        auto builder = ExamQuestionView::initWithQuestionInfo(question, std::nullopt, 0, nullptr);
        place(*builder);
        kit::ImageView* picture = questionPicture(*builder->view());
        ASSERT_NE(picture, nullptr);
        // The placeholder is in the view until the download is done. Without this wait, the
        // proportions checked would be the placeholder's.
        ASSERT_TRUE(runUntil([&] { return picture->image().pixelWidth() == c.pixels.width; }));

        examtest::expectWholeAtItsProportions(*picture, c.pixels);
    }
}

// --- Safe forms ------------------------------------------------------------------------------

TEST_F(QuestionViewTest, MediaComeOnlyFromWebAddresses)
{
    const auto bytes = graphics::Image::filled(graphics::Color::rgb(9, 9, 99), {40, 30}).pngData();
    service.on("GET", "pic/q.png", testsupport::Reply::bytes(std::string(bytes.begin(), bytes.end()), "image/png"));
    struct Case {
        std::string url;
        bool fetched;
    };
    // The relative path is the one address that may load. "httpfoo" begins with the letters of a
    // web scheme without being one, so comparing the first four letters is not enough. The empty
    // address covers a question whose media is absent.
    for (const Case& c : {Case{"pic/q.png", true}, Case{"file:///etc/passwd", false}, Case{"data:image/png;base64,AA", false},
             Case{"javascript:alert(1)", false}, Case{"httpfoo://x/y", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        auto picture = viewQuestion(2);
        picture->examType = ExamQuestionInfo::kPictureMaterial;
        picture->url = c.url;
        auto builder = ExamQuestionView::initWithQuestionInfo(picture, std::nullopt, 0, nullptr);
        place(*builder);
        kit::ImageView* image = questionPicture(*builder->view());
        // The picture view is there for a refused address as well, holding the placeholder, so the
        // layout does not depend on the address.
        ASSERT_NE(image, nullptr);
        if (c.fetched) {
            ASSERT_TRUE(runUntil([&] { return image->image().pixelWidth() == 40; }));
        } else {
            EXPECT_TRUE(showsPicture(image->image(), "image_placeholder"));
        }

        auto audio = viewQuestion(5);
        audio->examType = ExamQuestionInfo::kAudioMaterial;
        audio->url = c.url;
        auto withAudio = ExamQuestionView::initWithQuestionInfo(audio, std::nullopt, 0, nullptr);
        EXPECT_EQ(withAudio->controlView()->mediaURLString(), c.fetched ? service.baseUrl() + c.url : "")
            << "nothing to play";
    }
    // The one request is for the accepted picture. A fetch for a refused address, or by an audio
    // bar that was merely built, would raise the count.
    EXPECT_EQ(service.requests().size(), 1u);
}

// --- Cached answers ----------------------------------------------------------------------------

TEST_F(QuestionViewTest, CachedAnswersComeBackByOptionIdAfterEveryShuffle)
{
    // Four answers of different kinds under one paper, stored out of question order, so each view
    // has to find its own by question id.
    store(102, {21, 23});
    store(104, {}, "我的观点是要终身学习。");
    store(106, {}, "天津@lu$mo@重庆");
    store(101, {12});

    auto multiple = viewQuestion(2);
    std::set<std::vector<long long>> orders;
    for (int round = 0; round < 12; ++round) {
        // The same question is used in each round because the shuffle acts on its own option list.
        // If the 24 orders are equally likely, twelve rounds all but rule out seeing just one.
        auto builder = ExamQuestionView::initWithQuestionInfo(multiple, std::nullopt, 0, viewPaper(ExamInfo::kRandomOrder));
        orders.insert(questionOptionIds(*multiple));
        // The stored ids lead back to the same two options wherever the shuffle has put them.
        // Restoring by position would fail as soon as the order changed.
        EXPECT_THAT(questionCheckedIds(*builder, *multiple), ElementsAre(21, 23));
        // The list shows the model's (shuffled) order.
        ASSERT_EQ(builder->radioButtonView()->optionInfos().size(), 4u);
        // Compares pointers: the list works on the question's own option objects, not on copies of
        // them.
        EXPECT_EQ(builder->radioButtonView()->optionInfos()[0].get(), multiple->examQuestionOptionInfos[0].get());
    }
    EXPECT_GT(orders.size(), 1u) << "a new order in new views";

    // Records of other questions never match.
    auto single = viewQuestion(1);
    auto singleView = ExamQuestionView::initWithQuestionInfo(single, std::nullopt, 0, viewPaper());
    EXPECT_THAT(questionCheckedIds(*singleView, *single), ElementsAre(12));

    auto written = ExamQuestionView::initWithQuestionInfo(viewQuestion(4), std::nullopt, 0, viewPaper());
    EXPECT_EQ(written->TextView()->text(), "我的观点是要终身学习。");
    ASSERT_TRUE(written->placeholdLabel());
    // The hint must disappear for a restored text too, not just when someone types.
    EXPECT_TRUE(written->placeholdLabel()->isHidden());

    auto fill = ExamQuestionView::initWithQuestionInfo(viewQuestion(6), std::nullopt, 0, viewPaper());
    std::vector<std::string> texts;
    // The second argument holds the texts now in the fields, in field order. The stored string has
    // been split at the separator, one part for each field.
    fill->blankView()->enumerateTextFieldStorageUseBlock([&texts](const auto&, const auto& read) { texts = read; });
    EXPECT_THAT(texts, ElementsAre("天津", "重庆"));
    EXPECT_EQ(fill->resultArray().size(), 4u) << "every cached answer of the paper";
}

TEST_F(QuestionViewTest, WithoutAPaperNothingIsShuffledOrRestored)
{
    // The answers are there to be found, so the empty views below result from the missing paper
    // and not from an empty store.
    store(102, {21, 23});
    store(104, {}, "不该出现");
    auto multiple = viewQuestion(2);
    const auto order = questionOptionIds(*multiple);
    for (int round = 0; round < 8; ++round) {
        auto builder = ExamQuestionView::initWithQuestionInfo(multiple, std::nullopt, 0, nullptr);
        EXPECT_EQ(questionOptionIds(*multiple), order);
        EXPECT_THAT(builder->radioButtonView()->getCheckRadios(), IsEmpty());
    }
    // An answer is given here but holds no positions. The view still counts as one with an answer,
    // although nothing is restored for it.
    auto analysis = ExamQuestionView::initWithAnswerQuestionInfo(multiple, ExamQuestionAnswer::withPositions({}), 2);
    EXPECT_EQ(questionOptionIds(*multiple), order);
    EXPECT_TRUE(analysis->resultArray().empty());
    EXPECT_TRUE(analysis->isAnswer());
    // A paper that does not shuffle keeps the order too.
    ExamQuestionView::initWithQuestionInfo(multiple, std::nullopt, 0, viewPaper(1));
    EXPECT_EQ(questionOptionIds(*multiple), order);

    auto written = ExamQuestionView::initWithQuestionInfo(viewQuestion(4), std::nullopt, 0, nullptr);
    EXPECT_EQ(written->TextView()->text(), "");
    ASSERT_TRUE(written->placeholdLabel());
    EXPECT_FALSE(written->placeholdLabel()->isHidden());
    EXPECT_EQ(written->placeholdLabel()->text(), "请输入你的观点...");
    EXPECT_EQ(written->placeholdLabel()->textColor(), graphics::Color::rgb(51, 51, 51));
    EXPECT_EQ(written->placeholdLabel()->font(), graphics::Font::system(15));
}

TEST_F(QuestionViewTest, RestoringHonoursTheSelectionLimit)
{
    // One more than the limit of 2. The restored choices stop at the limit, so 21 and 22 are
    // checked and 23 is left out.
    store(102, {21, 22, 23});
    auto limited = viewQuestion(2);
    limited->limitSelect = ExamQuestionInfo::kLimitedSelection;
    limited->limitCount = 2;
    auto builder = ExamQuestionView::initWithQuestionInfo(limited, std::nullopt, 0, viewPaper());
    place(*builder);
    EXPECT_THAT(questionCheckedIds(*builder, *limited), ElementsAre(21, 22));
    EXPECT_EQ(builder->radioButtonView()->selectCount(), 2);
    // A further choice is refused with the toast.
    ASSERT_TRUE(tap(*builder->radioButtonView()->optionViews()[3]));
    settle();
    EXPECT_THAT(overlayTexts(), ElementsAre("最多不能超过2项"));
    EXPECT_EQ(builder->radioButtonView()->selectCount(), 2);

    // Without the limit every cached option comes back.
    auto open = viewQuestion(2);
    auto unlimited = ExamQuestionView::initWithQuestionInfo(open, std::nullopt, 0, viewPaper());
    EXPECT_THAT(questionCheckedIds(*unlimited, *open), ElementsAre(21, 22, 23));
}

// --- Analysis ----------------------------------------------------------------------------------

TEST_F(QuestionViewTest, AnalysisMarksTheChosenAndTheRightOptions)
{
    auto question = viewQuestion(2);
    // Positions 0 and 1 are chosen while 0 and 2 are right, so the four options cover the four
    // cases: chosen and right, chosen and wrong, right but missed, and neither. Only the last is
    // left unjudged.
    auto builder = ExamQuestionView::initWithAnswerQuestionInfo(question, ExamQuestionAnswer::withPositions({0, 1}), 2);
    place(*builder);
    const auto& radios = builder->radioButtonView()->radios();
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_TRUE(radios[0].selected);
    EXPECT_EQ(radios[0].right, 1);
    EXPECT_TRUE(radios[1].selected);
    EXPECT_EQ(radios[1].right, 0);
    EXPECT_FALSE(radios[2].selected);
    EXPECT_EQ(radios[2].right, 1);
    EXPECT_FALSE(radios[3].selected);
    EXPECT_EQ(radios[3].right, LumoRadioOptionState::kNotJudged);
    EXPECT_FALSE(builder->radioButtonView()->canTouch());

    auto* answer = questionLabelStarting(*builder->view(), "参考答案：");
    ASSERT_NE(answer, nullptr);
    // The letters stand for positions: 0 becomes A and 2 becomes C.
    EXPECT_EQ(answer->text(), "参考答案：AC");
    ASSERT_TRUE(answer->attributedText());
    const auto& text = *answer->attributedText();
    // The first and last characters are enough to see that heading and letters share a font but
    // differ in colour.
    const auto heading = text.attributesAt(0);
    const auto letters = text.attributesAt(text.length() - 1);
    EXPECT_EQ(heading.foregroundColor, kViewHeading);
    EXPECT_EQ(letters.foregroundColor, kViewGreen);
    EXPECT_EQ(heading.font, graphics::Font::boldSystem(16));
    EXPECT_EQ(letters.font, graphics::Font::boldSystem(16));
    EXPECT_NE(questionLabel(*builder->view(), "题目解析："), nullptr);

    // Mode 1 shows the options' own choices.
    auto shown = ExamQuestionView::initWithQuestionInfo(viewQuestion(1), std::nullopt, 1, nullptr);
    // No answer is passed, so the choice comes from the option whose "result" is set: 12, at
    // position 1. The reference still names the right one, A.
    EXPECT_THAT(shown->radioButtonView()->getCheckRadios(), ElementsAre(1));
    EXPECT_EQ(questionLabelStarting(*shown->view(), "参考答案：")->text(), "参考答案：A");
}

TEST_F(QuestionViewTest, FillInAnalysisJoinsTheNonEmptyPartsAndLocksTheFields)
{
    auto question = viewQuestion(6);
    // Three parts with an empty one in the middle. It is skipped, so the joined text has one
    // separator and no gap.
    question->refrence = "北京@lu$mo@@lu$mo@上海";
    LumoExamContentAnswerInfo mine;
    // A single part for two fields: the first field gets it and the second stays empty.
    mine.probResult = "南京";
    auto builder = ExamQuestionView::initWithAnswerQuestionInfo(question, ExamQuestionAnswer::withRecord(mine), 2);
    place(*builder);
    EXPECT_EQ(questionLabelStarting(*builder->view(), "参考答案：")->text(), "参考答案：北京、上海");
    std::vector<std::shared_ptr<LumoExamTextField>> fields;
    std::vector<std::string> texts;
    builder->blankView()->enumerateTextFieldStorageUseBlock([&](const auto& found, const auto& read) {
        fields = found;
        texts = read;
    });
    EXPECT_THAT(texts, ElementsAre("南京", "")) << "a field without a part keeps its text";
    ASSERT_EQ(fields.size(), 2u);
    for (const auto& field : fields)
        EXPECT_FALSE(field->isEnabled());
    // On the analysis screen a fill-in block starts with a rule.
    kit::View* rule = nullptr;
    for (auto* view : findAllOf<kit::View>(builder->view().get(), false))
        if (view->frame().height() == 0.3)
            rule = view;
    ASSERT_NE(rule, nullptr);
    // Inside the block the rule takes the place at 21 and the answer moves down to 41. This goes
    // with views from initWithAnswerQuestionInfo; the mode 2 views of the layout test come from
    // the other factory and keep the answer at 21.
    EXPECT_EQ(rule->frame(), (kit::Rect{0, 21, 375, 0.3}));
    EXPECT_EQ(rule->backgroundColor(), graphics::Color::rgb(229, 229, 229));
    EXPECT_EQ(questionLabelStarting(*builder->view(), "参考答案：")->frame().y(), 41);

    // Without an answer the question's own result fills the fields; a reference of empty parts
    // shows the heading alone.
    question->result = "一@lu$mo@二@lu$mo@三";
    question->refrence = "@lu$mo@";
    auto fromResult = ExamQuestionView::initWithQuestionInfo(question, std::nullopt, 2, nullptr);
    fromResult->blankView()->enumerateTextFieldStorageUseBlock([&](const auto&, const auto& read) { texts = read; });
    EXPECT_THAT(texts, ElementsAre("一", "二"));
    EXPECT_EQ(questionLabelStarting(*fromResult->view(), "参考答案：")->text(), "参考答案：");
}

TEST_F(QuestionViewTest, WrittenAnalysisShowsTheAnswerReadOnlyAndTheReference)
{
    LumoExamContentAnswerInfo mine;
    mine.probResult = "我的回答内容";
    auto builder = ExamQuestionView::initWithAnswerQuestionInfo(viewQuestion(4), ExamQuestionAnswer::withRecord(mine), 2);
    place(*builder);
    EXPECT_EQ(builder->TextView()->text(), "我的回答内容");
    EXPECT_FALSE(builder->TextView()->isEditable());
    EXPECT_NE(questionLabel(*builder->view(), "我的回答:"), nullptr);
    EXPECT_EQ(questionLabelStarting(*builder->view(), "参考答案：")->text(), "参考答案：学习是一辈子的事。");
    // Checks the field by trying to type, so the lock holds in practice and not just as a
    // property.
    EXPECT_FALSE(typeInto(*builder->TextView(), "改")) << "read-only";

    auto fromResult = ExamQuestionView::initWithQuestionInfo(viewQuestion(4), std::nullopt, 2, nullptr);
    EXPECT_EQ(fromResult->TextView()->text(), "服务器上的回答");
    // The submission form of a record serves as well; a dictionary without the key gives way
    // to the question's result.
    auto fromDictionary = ExamQuestionView::initWithAnswerQuestionInfo(
        viewQuestion(4), ExamQuestionAnswer::withDictionary(mine.dictionary()), 2);
    EXPECT_EQ(fromDictionary->TextView()->text(), "我的回答内容");
    auto withoutKey = ExamQuestionView::initWithAnswerQuestionInfo(
        viewQuestion(4), ExamQuestionAnswer::withDictionary(Json{{"probId", "104"}}), 2);
    EXPECT_EQ(withoutKey->TextView()->text(), "服务器上的回答");
}

// Neither type has a reference answer to show, so the heading is plain text in the regular font,
// not the two-coloured bold text of the other types. The body parts must be empty pointers too,
// since callers test them to learn what the view holds.
TEST_F(QuestionViewTest, SubjectiveAndTypelessShowTheHeadingAlone)
{
    for (int type : {5, 0}) {
        SCOPED_TRACE(type);
        auto question = viewQuestion(type);
        auto builder = ExamQuestionView::initWithAnswerQuestionInfo(question, std::nullopt, 2);
        auto* answer = questionLabelStarting(*builder->view(), "参考答案：");
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->text(), "参考答案：");
        EXPECT_FALSE(answer->attributedText());
        EXPECT_EQ(answer->font(), graphics::Font::system(16));
        EXPECT_EQ(answer->textColor(), graphics::Color::black());
        EXPECT_EQ(questionLabel(*builder->view(), "题目解析："), nullptr);
        EXPECT_FALSE(builder->radioButtonView());
        EXPECT_FALSE(builder->TextView());
        EXPECT_FALSE(builder->blankView());
    }
    auto typeless = ExamQuestionView::initWithQuestionInfo(viewQuestion(0), std::nullopt, 0, viewPaper());
    // Without a paper's answers or any analysis, the height is the fixed 102 of the empty view.
    EXPECT_EQ(typeless->viewHeight(), 102);
    EXPECT_TRUE(showsPicture(typeless->EmptyView()->image(), "No_topic"));
}

// --- Editing -----------------------------------------------------------------------------------

TEST_F(QuestionViewTest, EditingTheWrittenAnswerReachesTheDelegate)
{
    auto builder = ExamQuestionView::initWithQuestionInfo(viewQuestion(4), std::nullopt, 0, nullptr);
    auto delegate = std::make_shared<QuestionRecordingDelegate>();
    builder->setDelegate(delegate);
    // The field has to be on screen before typing can reach it.
    place(*builder);
    ASSERT_TRUE(typeInto(*builder->TextView(), "学"));
    EXPECT_TRUE(builder->placeholdLabel()->isHidden());
    // Goes to the field that still has the focus from typeInto, so no second "begin" is recorded.
    type("x");
    EXPECT_EQ(builder->TextView()->text(), "学") << "the delegate refused the change";
    // Giving up the focus ends the editing, which adds the last event.
    builder->TextView()->resignFirstResponder();
    EXPECT_THAT(delegate->events, ElementsAre("begin", "change 学", "change x", "end"));
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(QuestionViewTest, PicturesOfEveryTypeAnsweringAndAnalysed)
{
    for (int type : {1, 2, 3, 4, 5, 6, 0}) {
        for (int mode : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " mode " << mode);
            auto question = viewQuestion(type);
            // The answering views go through the one factory and the analysed ones through the
            // other, so both are drawn for each type.
            auto builder = mode == 0
                ? ExamQuestionView::initWithQuestionInfo(question, std::nullopt, 0, viewPaper())
                : ExamQuestionView::initWithAnswerQuestionInfo(question, ExamQuestionAnswer::withPositions({0, 1}), 2);
            place(*builder);
            const std::string name = "question_type" + std::to_string(type) + "_mode" + std::to_string(mode) + ".png";
            keepSnapshot(name);
            // Read back from the saved file, so the pixels tested are those that were really
            // written.
            const auto image = graphics::Image::fromFile(home() / name);
            ASSERT_FALSE(image.isNull());
            // Layout is in points and the file in pixels, so each position is multiplied by the
            // scale.
            const double scale = kit::Screen::main().scale();
            if (type != 0) {
                // The badge's colour at its left edge, below the text.
                const int x = static_cast<int>((375 - 65 + 3) * scale);
                // The badge starts at x 310 and y 20 and is 18 high, so this point is 3 in from
                // its left edge and halfway down: (313, 29), or pixel (626, 58) at a scale of 2.
                const int y = static_cast<int>((20 + 9) * scale);
                EXPECT_EQ(image.pixelAt(x, y), ExamQuestionView::badgeColorForType(static_cast<unsigned long>(type)));
            } else {
                const int x = static_cast<int>((375 / 2.0) * scale);
                // The picture starts at 20 + 50 = 70, so y 80 is 10 points inside it, on the
                // middle line of the screen.
                const int y = static_cast<int>((20 + 60) * scale);
                EXPECT_EQ(image.pixelAt(x, y), kViewEmpty);
            }
        }
    }
}

} // namespace
