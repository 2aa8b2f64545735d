// The personal centre header, its study buttons and the function rows: heights, the study
// buttons in configuration order, the other user's plain header, the texts and the empty
// signature shift, and pictures of both headers.
#include "foundations/personal/PersonalCenterButton.h"
#include "foundations/personal/PersonalHeaderView.h"
#include "foundations/personal/PersonalItemCell.h"
#include "tests/foundations/personal/PersonalTest.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using ::testing::ElementsAre;

// The signature is not empty here, which matters for the nickname's position in the text tests.
const Json kProfile = {{"userId", 42}, {"nickName", "小林"}, {"level", 3}, {"integralAmount", 120}, {"sex", 2},
    {"remark", "每天进步一点点"}};

// Five functions are configured, but the header is expected to offer four of them: the comment
// entry has no button. It sits second, so leaving it out also proves that the later ones close up
// without a gap.
const std::vector<std::pair<std::string, std::string>> kAllStudyFunctions = {
    {"FUN_MINE_PAGE_STUDY_STATISTICS", "统计"},
    {"FUN_MINE_PAGE_MY_COMMENT", "评论"},
    {"FUN_MINE_PAGE_STUDY_RANK", "排行"},
    {"FUN_MINE_PAGE_STUDIED_COURSE", "学过"},
    {"FUN_MINE_PAGE_STUDY_INTEGRAL", "积分"},
};

class PersonalHeaderTest : public personaltest::PersonalTest {
protected:
    // The header on a theme-coloured page, as the personal centre shows it.
    std::shared_ptr<PersonalHeaderView> place(const Json& profile, bool isMyself, kit::Size size = {375, 667})
    {
        // The header is made without a size argument, so the screen is set first for its frames to
        // come out at the width the tests expect.
        kit::Screen::main().setSize(size);
        auto header = PersonalHeaderView::initWithPersonalInfo(std::make_shared<PersonalInfo>(profile), isMyself);
        auto page = std::make_shared<kit::ViewController>();
        show(page, size);
        // The header paints no background of its own, so the page supplies the colour behind it.
        page->view()->setBackgroundColor(LumoKitStyle::themeColor());
        page->view()->addSubview(header);
        kit::testing::settle();
        return header;
    }

    // Lists the codes in button order, for comparison with the configuration.
    static std::vector<std::string> types(const PersonalHeaderView& header)
    {
        std::vector<std::string> codes;
        for (const auto& config : header.buttonConfigs())
            codes.push_back(config.type);
        return codes;
    }
};

TEST_F(PersonalHeaderTest, TheStudyButtonsFollowTheConfigurationAndReportTheirCodes)
{
    // The configuration must be in place before the header is built, because the buttons are part
    // of its construction and height.
    useStudyFunctions(kAllStudyFunctions);
    const auto header = place(kProfile, true);
    EXPECT_EQ(UIViewFrame::height(*header), PersonalHeaderView::kMyselfHeight);
    EXPECT_THAT(types(*header), ElementsAre("FUN_MINE_PAGE_STUDY_STATISTICS", "FUN_MINE_PAGE_STUDY_RANK",
                                    "FUN_MINE_PAGE_STUDIED_COURSE", "FUN_MINE_PAGE_STUDY_INTEGRAL"));
    ASSERT_EQ(header->studyButtons().size(), 4u);
    const char* titles[] = {"统计", "排行", "学过", "积分"};
    const char* images[] = {"pc_statistics", "pc_ranking", "pc_htl", "pc_Intergral"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& button = *header->studyButtons()[i];
        // Four buttons share the width evenly: 375 / 4 = 93.75, so they start at 0, 93.75, 187.5
        // and 281.25. They sit directly under the upper part, which is 150 high.
        EXPECT_EQ(button.frame(), (kit::Rect{375.0 / 4 * double(i), 150, 375.0 / 4, 72})) << i;
        EXPECT_EQ(button.nameLabel()->text(), titles[i]);
        EXPECT_EQ(header->buttonConfigs()[i].image, images[i]);
        EXPECT_FALSE(button.iconImageView()->image().isNull()) << images[i];
    }
    const auto& icon = *header->studyButtons()[0]->iconImageView();
    // The icon is 19 wide and centred in its button, at 46.875 - 9.5. Vertically its centre lies
    // 10 above the middle of the 72 high button, which leaves room for the name below.
    EXPECT_EQ(icon.frame(), (kit::Rect{375.0 / 8 - 9.5, 36 - 10 - 9.5, 19, 19}));

    std::vector<std::string> tapped;
    int edits = 0;
    header->clickPersonalHeaderLearningButtonCallback = [&](const std::string& type) { tapped.push_back(type); };
    header->clickEditInfoButtonCallback = [&] { ++edits; };
    // Index 2 is the third button after the comment entry has been dropped, so the reported code
    // must be the studied course, not the third entry of the configuration.
    ASSERT_TRUE(kit::testing::tap(*header->studyButtons()[2]));
    ASSERT_TRUE(kit::testing::tap(*header->editButton()));
    EXPECT_THAT(tapped, ElementsAre("FUN_MINE_PAGE_STUDIED_COURSE"));
    EXPECT_EQ(edits, 1);
    ASSERT_NE(header->arrowImageView(), nullptr);
    // The arrow ends 15 from the right edge, so it starts at 352, and its height of 13 is centred
    // on 49.
    EXPECT_EQ(header->arrowImageView()->frame(), (kit::Rect{375 - 15 - 8, 49 - 6.5, 8, 13}));
    EXPECT_FALSE(header->arrowImageView()->image().isNull());
}

TEST_F(PersonalHeaderTest, WithoutStudyFunctionsOrForAnotherUserTheHeaderIs150High)
{
    place(kProfile, true);
    EXPECT_EQ(UIViewFrame::height(*place(kProfile, true)), 150) << "no configuration";

    // A configuration with an empty list is a different case from no configuration at all, but has
    // to give the same low header.
    useStudyFunctions({});
    EXPECT_EQ(UIViewFrame::height(*place(kProfile, true)), 150) << "no study function";

    useStudyFunctions(kAllStudyFunctions);
    // The study functions are still configured here, so it is the other user alone that keeps the
    // buttons away.
    const auto other = place(kProfile, false);
    EXPECT_EQ(UIViewFrame::height(*other), 150);
    EXPECT_TRUE(other->studyButtons().empty());
    EXPECT_EQ(other->arrowImageView(), nullptr);
    int edits = 0;
    other->clickEditInfoButtonCallback = [&] { ++edits; };
    // The tap's own result is not asserted, since a header without an action need not accept it.
    // The counter decides.
    kit::testing::tap(*other->editButton());
    EXPECT_EQ(edits, 0) << "another user's header has no tap action";
    EXPECT_EQ(UIViewFrame::width(*other->remarkLabel()), 375 - 88) << "no arrow: the texts reach the edge";
}

// One profile and what the header should show for it. The bottom of the nickname is 37 when there
// is a signature below it and 47 when there is none, a shift of 10.
struct TextCase {
    const char* name;
    Json profile;
    const char* level;
    const char* points;
    double nicknameBottom;
};

// Found by the test framework through the argument's namespace, so a failure prints the case's
// name in place of the raw contents of the struct.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class HeaderTextTest : public PersonalHeaderTest, public ::testing::WithParamInterface<TextCase> { };

TEST_P(HeaderTextTest, ShowsLevelPointsAndPlacesTheNickname)
{
    const TextCase& c = GetParam();
    const auto header = place(c.profile, true);
    EXPECT_EQ(header->levelLabel()->text(), c.level);
    EXPECT_EQ(header->integralLabel()->text(), c.points);
    EXPECT_DOUBLE_EQ(UIViewFrame::bottom(*header->nicknameLabel()), c.nicknameBottom);
    EXPECT_EQ(UIViewFrame::x(*header->nicknameLabel()), 88);

    const kit::Rect badge = header->levelBadge()->frame();
    EXPECT_EQ(badge.origin, (kit::Point{88, 61}));
    // The badge grows with its text: the label's width plus 12. The points label follows 10 behind
    // the badge, so a wider level such as Lv.12 pushes it to the right.
    EXPECT_DOUBLE_EQ(badge.width(), UIViewFrame::width(*header->levelLabel()) + 12);
    EXPECT_DOUBLE_EQ(UIViewFrame::x(*header->integralLabel()), 88 + badge.width() + 10);
    EXPECT_DOUBLE_EQ(header->integralLabel()->frame().midY(), badge.midY());
}

// A null, a missing key and an empty text all count as no signature, and a null or missing level
// or amount reads as 0. The last case sends the amount as the text "35", which must be accepted
// like a number.
INSTANTIATE_TEST_SUITE_P(Profiles, HeaderTextTest,
    ::testing::Values(TextCase{"WithSignature", kProfile, "Lv.3", "积分值 120", 37},
        TextCase{"EmptySignatureMovesTheNicknameDown", {{"nickName", "a"}, {"remark", ""}, {"level", 12}}, "Lv.12",
            "积分值 0", 47},
        TextCase{"NullSignatureAndLevel", {{"nickName", "a"}, {"remark", nullptr}, {"level", nullptr}}, "Lv.0",
            "积分值 0", 47},
        TextCase{"NothingSent", Json::object(), "Lv.0", "积分值 0", 47},
        TextCase{"LevelZero", {{"remark", "x"}, {"level", 0}, {"integralAmount", "35"}}, "Lv.0", "积分值 35", 37}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PersonalHeaderTest, ALongNicknameIsCutToOneLine)
{
    Json profile = kProfile;
    // Sixty wide letters cannot fit into 275 points, so the label has to cut the text. The height
    // limit of 30 rules out a second line.
    profile["nickName"] = std::string(60, 'W');
    const auto header = place(profile, false);
    EXPECT_LE(UIViewFrame::width(*header->nicknameLabel()), 375 - 100);
    EXPECT_LT(UIViewFrame::height(*header->nicknameLabel()), 30);
}

TEST_F(PersonalHeaderTest, PicturesOfBothHeaders)
{
    useStudyFunctions(kAllStudyFunctions);
    // Frames are in points but the picture is in pixels, so every position sampled below is
    // multiplied by the scale.
    const double scale = kit::Screen::main().scale();
    for (const bool myself : {true, false}) {
        const auto header = place(kProfile, myself);
        const auto image = graphics::Image::fromFile(keepSnapshot(myself ? "personal_header.png" : "other_header.png"));
        ASSERT_FALSE(image.isNull());
        // Converted to window coordinates, because the badge's own frame is relative to its parent
        // while the picture shows the whole window.
        const kit::Rect badge = header->levelBadge()->convertRectTo(header->levelBadge()->bounds(), nullptr);
        // Two points in from the left edge is still inside the badge's padding, so the sample hits
        // the white ground and not a letter.
        EXPECT_EQ(image.pixelAt(int((badge.x() + 2) * scale), int(badge.midY() * scale)).rgbValue(), 0xffffffu)
            << "the white level badge";
        EXPECT_EQ(image.pixelAt(int(5 * scale), int(20 * scale)).rgbValue(), LumoKitStyle::themeColor().rgbValue())
            << "the header has no background of its own";
        // The height of 215 lies inside the button row, which runs from 150 to 222. At 200 across,
        // the sample is near the left edge of the third button, clear of its centred icon. Without
        // the row, the same point shows the page.
        const auto rowPixel = image.pixelAt(int(200 * scale), int(215 * scale)).rgbValue();
        if (myself)
            EXPECT_EQ(rowPixel, 0xffffffu) << "the white button row";
        else
            EXPECT_EQ(rowPixel, LumoKitStyle::themeColor().rgbValue());
    }
}

// --- Rows ---------------------------------------------------------------------------------------

TEST_F(PersonalHeaderTest, AFunctionRowShowsItsIconAndTitle)
{
    // The cell is made without a width, so the screen's 320 has to be set first for the expected
    // frame to hold.
    kit::Screen::main().setSize({320, 568});
    const PersonalItemInfo item(Json{{"Name", "我的收藏"}, {"Image", "avatar"}, {"Identifier", "MyFavoritedViewController"}});
    EXPECT_EQ(item.className, "MyFavoritedViewController");
    const PersonalItemCell cell(item);
    EXPECT_EQ(PersonalItemCell::height(), 44);
    EXPECT_EQ(cell.frame().size, (kit::Size{320, 44}));
    // An icon of 16 in a row of 44 is centred at (44 - 16) / 2 = 14.
    EXPECT_EQ(cell.iconImageView()->frame(), (kit::Rect{15, 14, 16, 16}));
    EXPECT_FALSE(cell.iconImageView()->image().isNull());
    EXPECT_EQ(cell.titleLabel()->text(), "我的收藏");
    EXPECT_EQ(UIViewFrame::x(*cell.titleLabel()), 45);
    EXPECT_DOUBLE_EQ(cell.titleLabel()->frame().midY(), 22);
    // The separator starts where the title does, leaving the icon column without a line.
    EXPECT_EQ(cell.separatorInset().left, 45);
    EXPECT_EQ(cell.accessoryType(), kit::TableViewCellAccessoryType::DisclosureIndicator);

    // A null name becomes an empty title, while the identifier, which is not sent here at all,
    // stays absent. Code that opens a screen by this name can therefore tell that there is none.
    const PersonalItemInfo nulls(Json{{"Name", nullptr}, {"Image", "no_such_picture"}});
    EXPECT_EQ(nulls.title, "");
    EXPECT_TRUE(nulls.className.isAbsent());
    EXPECT_TRUE(PersonalItemCell(nulls).iconImageView()->image().isNull()) << "a missing picture leaves it empty";
}

} // namespace
