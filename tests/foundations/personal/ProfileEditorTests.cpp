// The nickname, signature and gender editors and the department view: limits in UTF-16 units,
// empty and unchanged texts, the one field sent, the shared record written only after an
// accepted answer, failures keeping the editor, the gender mark.
#include "foundations/personal/ChangeNickNameViewController.h"
#include "foundations/personal/ChangeRemarkViewController.h"
#include "foundations/personal/ChangeSexViewController.h"
#include "tests/foundations/personal/PersonalTest.h"
#include "tests/ui/FocusRounds.h"

#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The nickname, signature and gender editors all post to this path, so a count on it covers each
// of them.
constexpr const char* kUpdatePath = "personalCenter/updateMyInfo";

// Repeats a whole piece, not a unit: "😀" is two UTF-16 units, so 15 of them make 30 units.
std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class ProfileEditorTest : public personaltest::PersonalTest {
protected:
    // The base SetUp empties the shared record, so the old values are written after it. They
    // differ from what the tests type, which shows whether a save reached the record. User 7
    // returns in the expected request bodies, and sex is left unset on purpose.
    void SetUp() override
    {
        PersonalTest::SetUp();
        signIn(7);
        service.on("POST", kUpdatePath, Reply::json({{"flag", true}, {"msg", "修改成功"}}));
        auto record = PersonalInfo::sharedPersonal();
        record->nickname = "旧昵称";
        record->remark = "旧签名";
        record->gender = "男";
    }

    // The editor pushed over a root screen, so that its pop shows.
    void open(const std::shared_ptr<kit::ViewController>& editor, kit::Size size = {375, 667})
    {
        // The other helpers work on the editor remembered here. Each call builds a new stack, so a
        // test may open several editors one after another.
        screen = editor;
        navigation = present(std::make_shared<kit::ViewController>(), size);
        navigation->pushViewController(editor, false);
        kit::testing::settle();
    }

    // Taps a row by its text until the screen reacts: a list's first load runs on its own queue
    // and reloads the rows when it is back, and a reload lets go of a row under a finger (as on
    // the phone), so a tap that meets it is lost.
    bool tapRowUntil(const std::string& text, const std::function<bool()>& reacted)
    {
        // Gives the screen three tries. A text that is not found ends the attempt at once, while a
        // tap without effect is repeated after its wait. The condition must turn true with the
        // first tap that works, or a second one would follow.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!kit::testing::tapText(text))
                return false;
            if (runUntil(reacted, 2))
                return true;
        }
        return false;
    }

    // Compares the object itself, so a different screen of the same class on top would not count
    // as the editor.
    bool editorShows() const { return navigation->topViewController() == screen; }

    // Runs the loop until the editor has popped after its request.
    void waitForPop()
    {
        // The request is awaited before the pop, so an editor that closes without sending fails
        // here.
        EXPECT_TRUE(service.waitForRequests(kUpdatePath));
        EXPECT_TRUE(runUntil([&] { return !editorShows(); }, 10)) << "the editor stays";
        kit::testing::settle();
    }

    // Types the text over the current one and taps "保存".
    void saveText(const std::string& text)
    {
        // Works for the nickname and signature editors only, as the second cast is used without a
        // check. The nickname editor adjusts its height in textViewDidChange, which is called by
        // hand after the text is set.
        if (auto nick = std::dynamic_pointer_cast<ChangeNickNameViewController>(screen)) {
            nick->contentTextField()->setText(text);
            nick->textViewDidChange(*nick->contentTextField());
        } else {
            std::dynamic_pointer_cast<ChangeRemarkViewController>(screen)->contentTextField()->setText(text);
        }
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_TRUE(kit::testing::tapText("保存"));
        kit::testing::settle();
    }

    std::shared_ptr<kit::ViewController> screen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

// --- Text editors --------------------------------------------------------------------------------

enum class Editor { NickName, Remark };

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The message decides the branch: null expects a request, a text expects a refusal.
struct SaveCase {
    const char* name;
    Editor editor;
    std::string text;
    const char* message; // nullptr: sent
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its
// bytes.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveTextTest : public ProfileEditorTest, public ::testing::WithParamInterface<SaveCase> { };

// One body serves both editors. A refused text must leave the screen and record alone, and an
// accepted one must change just the field being edited.
TEST_P(SaveTextTest, ChecksTheTextThenSendsItsOneField)
{
    const SaveCase& c = GetParam();
    const bool nick = c.editor == Editor::NickName;
    // The two factories return different pointer types, so one branch is converted to the common
    // base by hand to let the conditional expression compile.
    open(nick ? std::shared_ptr<kit::ViewController>(ChangeNickNameViewController::initWithNickName("旧昵称"))
              : ChangeRemarkViewController::initWithRemark("旧签名"));
    saveText(c.text);
    auto record = PersonalInfo::sharedPersonal();
    if (c.message) {
        EXPECT_THAT(messages(), ElementsAre(c.message));
        // Time is let pass before counting, so that a request sent late would still be caught.
        advance(3);
        EXPECT_EQ(service.count(kUpdatePath), 0u);
        EXPECT_TRUE(editorShows());
        EXPECT_EQ(record->nickname, "旧昵称");
        EXPECT_EQ(record->remark, "旧签名");
        return;
    }
    waitForPop();
    const Json body = service.last(kUpdatePath).json();
    // Compares the whole body, so any further field sent along would fail the test.
    EXPECT_EQ(body, (Json{{"userId", 7}, {nick ? "nickName" : "remark", c.text}})) << "one field and the user";
    EXPECT_EQ(nick ? record->nickname : record->remark, c.text);
    // The field of the other editor must still hold its old text.
    EXPECT_EQ(nick ? record->remark : record->nickname, nick ? "旧签名" : "旧昵称");
    EXPECT_FALSE(editorShows());
    EXPECT_THAT(messages(), IsEmpty()) << "a saved text shows no message";
}

// The cases sit on both sides of each limit. "好" is one unit, so 30 pass and 31 do not; 15 emoji
// are 30 units, and one letter more makes 31. For the signature, 8 emoji are 16 units, one over
// its 15. Three spaces are sent as typed, so the check for empty text does not trim.
INSTANTIATE_TEST_SUITE_P(Texts, SaveTextTest,
    ::testing::Values(SaveCase{"NickNameOf30UnitsIsSent", Editor::NickName, repeat("好", 30), nullptr},
        SaveCase{"NickNameOf31UnitsIsRefused", Editor::NickName, repeat("好", 31), "昵称字数不能超过30个"},
        SaveCase{"NickNameOf15EmojiIs30Units", Editor::NickName, repeat("😀", 15), nullptr},
        SaveCase{"NickNameOf15EmojiAndALetterIs31", Editor::NickName, repeat("😀", 15) + "a", "昵称字数不能超过30个"},
        SaveCase{"EmptyNickName", Editor::NickName, "", "输入内容为空！"},
        SaveCase{"NickNameOfSpacesIsSent", Editor::NickName, "   ", nullptr},
        SaveCase{"RemarkOf15UnitsIsSent", Editor::Remark, repeat("签", 15), nullptr},
        SaveCase{"RemarkOf16UnitsIsRefused", Editor::Remark, repeat("签", 16), "签名字数不能超过15个"},
        SaveCase{"RemarkOf8EmojiIs16Units", Editor::Remark, repeat("😀", 8), "签名字数不能超过15个"},
        SaveCase{"EmptyRemark", Editor::Remark, "", "输入内容为空！"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProfileEditorTest, TheNickNameAndSignatureTakeTheFocusAgainAfterATapBesideThem)
{
    const auto nick = ChangeNickNameViewController::initWithNickName("旧昵称");
    const auto remark = ChangeRemarkViewController::initWithRemark("旧签名");
    struct Case {
        const char* name;
        std::shared_ptr<kit::ViewController> editor;
        // The two input fields have different types, so each case hands its field over as a plain
        // view.
        std::function<kit::View*()> input;
    };
    const Case cases[] = {
        {"nickname", nick, [&] { return static_cast<kit::View*>(nick->contentTextField().get()); }},
        {"signature", remark, [&] { return static_cast<kit::View*>(remark->contentTextField().get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.editor);
        kit::View* input = c.input();
        ASSERT_NE(input, nullptr);
        auto& page = *c.editor->view();
        uitest::expectFocusEveryTime({{c.name, input, input}},
            {{"a tap beside the field", [&] {
                 // The tap lands at half the width and 40 above the page's bottom edge, away from
                 // the field at the top.
                 ASSERT_TRUE(kit::testing::tap(page, {page.bounds().width() / 2, page.bounds().height() - 40}));
             }}});
    }
}

// Comparing with the text the editor was opened with decides this, so saving the same text closes
// the screen at once.
TEST_F(ProfileEditorTest, AnUnchangedTextPopsWithoutARequest)
{
    open(ChangeNickNameViewController::initWithNickName("旧昵称"));
    saveText("旧昵称");
    EXPECT_FALSE(editorShows());

    open(ChangeRemarkViewController::initWithRemark("旧签名"));
    saveText("旧签名");
    EXPECT_FALSE(editorShows());
    // Leaves room for a late request. The single count below covers both editors, since they share
    // the path.
    advance(1);
    EXPECT_EQ(service.count(kUpdatePath), 0u);
}

TEST_F(ProfileEditorTest, AnAnswerWithoutFlagLeavesTheRecordAndTheEditor)
{
    // Replaces the accepting reply from SetUp. The answer is valid JSON without "flag", and a
    // missing flag must not count as success.
    service.on("POST", kUpdatePath, Reply::json({{"result", "ok"}}));
    open(ChangeNickNameViewController::initWithNickName("旧昵称"));
    saveText("新昵称");
    // The answer has to arrive first; otherwise the old nickname below would prove nothing.
    waitForAnswers(kUpdatePath);
    kit::testing::settle();
    EXPECT_EQ(PersonalInfo::sharedPersonal()->nickname, "旧昵称");
    EXPECT_TRUE(editorShows());
}

TEST_F(ProfileEditorTest, TheNickNameEditorGrowsWithItsText)
{
    auto editor = ChangeNickNameViewController::initWithNickName("旧昵称");
    open(editor, {320, 568});
    EXPECT_EQ(editor->title(), "昵称");
    // The field is inset by 16 on both sides of its background: 320 - 2 * 16 = 288.
    EXPECT_EQ(editor->backgroundView()->frame(), (kit::Rect{0, 12, 320, 44}));
    EXPECT_EQ(editor->contentTextField()->frame(), (kit::Rect{16, 0, 288, 44}));

    // Twelve times five characters make 60, too many for one line of 288. The length is over the
    // save limit, which does not matter as nothing is saved here.
    editor->contentTextField()->setText(repeat("很长的昵称", 12));
    editor->textViewDidChange(*editor->contentTextField());
    advance(1);
    const double grown = editor->contentTextField()->contentSize().height;
    EXPECT_GT(grown, 44);
    // The field, its background and the stored original frame must all take the height of the
    // content. If one stayed at 44, the text and its background would no longer match.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*editor->contentTextField()), grown);
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*editor->backgroundView()), grown);
    EXPECT_DOUBLE_EQ(editor->originalFrame().height(), grown);
}

// --- Failures ------------------------------------------------------------------------------------

class EditorFailureTest : public ProfileEditorTest, public ::testing::WithParamInterface<personaltest::FailureCase> { };

// Runs once for each kind of failure. The typed text has to stay in the field so that the user can
// try again, and the record must keep the old value.
TEST_P(EditorFailureTest, AFailedSaveKeepsTheEditorAndShowsOnlyTheNetworkMessage)
{
    const auto& c = GetParam();
    breakRequests(c, "POST", kUpdatePath);
    auto editor = ChangeNickNameViewController::initWithNickName("旧昵称");
    open(editor);
    saveText("新昵称");
    waitForFailure(c.postMessage, kUpdatePath);
    EXPECT_TRUE(editorShows());
    EXPECT_EQ(editor->contentTextField()->text(), "新昵称");
    EXPECT_EQ(PersonalInfo::sharedPersonal()->nickname, "旧昵称");
    EXPECT_THAT(messages(), ElementsAre(c.postMessage));
    // Lets the first message go before the second half. waitForFailure returns on any message, so
    // one still showing would pass for the gender editor's.
    advance(5);

    // The gender editor likewise.
    auto gender = ChangeSexViewController::initWithSex("男");
    open(gender);
    // Selects the row directly instead of tapping, so a reload cannot swallow it. Row 1 is "女",
    // which differs from the current "男" and therefore sends.
    gender->didSelectRow(*gender->tableView(), {0, 1});
    waitForFailure(c.postMessage, kUpdatePath);
    EXPECT_TRUE(editorShows());
    EXPECT_EQ(PersonalInfo::sharedPersonal()->gender, "男");
}

INSTANTIATE_TEST_SUITE_P(Failures, EditorFailureTest, ::testing::ValuesIn(personaltest::kFailureCases),
    [](const auto& param) { return std::string(param.param.name); });

// --- Gender ----------------------------------------------------------------------------------------

TEST_F(ProfileEditorTest, TheGenderEditorMarksTheCurrentGenderAndSendsTheOther)
{
    auto editor = ChangeSexViewController::initWithSex("男");
    open(editor);
    auto& table = *editor->tableView();
    // The labels are required before going on, because the tap below finds its row by this text.
    ASSERT_EQ(editor->maleLabel()->text(), "男");
    ASSERT_EQ(editor->femaleLabel()->text(), "女");
    EXPECT_EQ(table.cellForRow({0, 0})->accessoryType(), kit::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table.cellForRow({0, 1})->accessoryType(), kit::TableViewCellAccessoryType::None);
    EXPECT_EQ(editor->title(), "");

    // Waiting for the request, not for the pop, ends the retries as soon as one tap was taken. The
    // count of 1 below confirms that no second one was sent.
    ASSERT_TRUE(tapRowUntil("女", [&] { return service.count(kUpdatePath) > 0; }));
    waitForPop();
    EXPECT_EQ(service.count(kUpdatePath), 1u);
    EXPECT_EQ(service.last(kUpdatePath).json(), (Json{{"userId", 7}, {"gender", "女"}}));
    EXPECT_EQ(PersonalInfo::sharedPersonal()->gender, "女");
    // SetUp never sets sex, so it must still equal a default Number after the gender was saved.
    EXPECT_EQ(PersonalInfo::sharedPersonal()->sex, foundation::Number()) << "the numeric sex is not touched";
    EXPECT_FALSE(editorShows());
}

TEST_F(ProfileEditorTest, TappingTheCheckedGenderPopsAndAnUnknownGenderMarksNone)
{
    auto checked = ChangeSexViewController::initWithSex("女");
    open(checked);
    // The current gender closes the editor without a request, so the pop itself is the sign that
    // the tap was taken.
    EXPECT_TRUE(tapRowUntil("女", [&] { return !editorShows(); }));

    // An empty gender matches neither row, so both stay unmarked and either one counts as a
    // change.
    auto unknown = ChangeSexViewController::initWithSex("");
    open(unknown);
    for (long row : {0, 1})
        EXPECT_EQ(unknown->tableView()->cellForRow({0, row})->accessoryType(), kit::TableViewCellAccessoryType::None);
    ASSERT_TRUE(tapRowUntil("男", [&] { return service.count(kUpdatePath) > 0; }));
    waitForPop();
    EXPECT_EQ(service.count(kUpdatePath), 1u) << "only the unknown gender's tap sent";
    EXPECT_EQ(PersonalInfo::sharedPersonal()->gender, "男");
}

// --- Department view -----------------------------------------------------------------------------

TEST_F(ProfileEditorTest, TheDepartmentViewShowsTheWholePathWithoutSaving)
{
    // Long enough to need more than one line in a label at most 288 wide.
    const std::string path = "禾野集团总部/华东区域技术中心/移动应用研发部第二小组";
    // initWithContent puts the nickname screen into its department mode, which has a label and no
    // text field. contentTextField() is null then, so saveText cannot be used on this screen.
    auto view = ChangeNickNameViewController::initWithContent(path);
    open(view, {320, 568});
    EXPECT_EQ(view->title(), "部门");
    EXPECT_TRUE(view->isDepartment());
    ASSERT_NE(view->departmentLabel(), nullptr);
    EXPECT_EQ(view->departmentLabel()->text(), path);
    EXPECT_EQ(view->contentTextField(), nullptr);
    EXPECT_EQ(kit::testing::findText("保存"), nullptr);
    const kit::Rect label = view->departmentLabel()->frame();
    EXPECT_EQ(label.origin, (kit::Point{16, 10}));
    EXPECT_LE(label.width(), 320 - 32);
    EXPECT_GT(label.height(), 25) << "wrapped over more than one line";
    // The label starts 10 below the top and leaves 10 under it, so the background is 20 higher
    // than the label.
    EXPECT_DOUBLE_EQ(UIViewFrame::height(*view->backgroundView()), label.height() + 20);

    // An absent department gives an empty label and still the department title.
    auto empty = ChangeNickNameViewController::initWithContent(foundation::Text());
    open(empty);
    EXPECT_EQ(empty->departmentLabel()->text(), "");
    EXPECT_EQ(empty->title(), "部门");
}

} // namespace
