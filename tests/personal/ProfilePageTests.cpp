// The profile page: its ten rows and their titles by edition, absent fields shown and stored as
// "", rows that ignore taps, the whole department path, the avatar flow (picture size, parts,
// save, outcomes and the overlay) and logout.
#include "personal/centre/PersonalInformationViewController.h"
#include "tests/personal/PersonalCentreTest.h"

#include "foundations/personal/ChangeNickNameViewController.h"

#include "app/common/LumoShellHooks.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kAvatarUploadPath = "sys/uploadAvatar";
constexpr const char* kSavePath = "personalCenter/updateMyInfo";

class ProfilePageTest : public centretest::PersonalCentreTest {
protected:
    void open()
    {
        page = std::make_shared<PersonalInformationViewController>();
        navigation = present(std::make_shared<kit::ViewController>());
        navigation->pushViewController(page, false);
        // Settling is enough here: the rows come from the shared record, so there is no request to
        // wait for.
        kit::testing::settle();
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> texts;
        // Section one comes before section two, which gives the titles in the table's order from
        // top to bottom.
        for (const auto* rows : {&page->sectionOneConfigs(), &page->sectionTwoConfigs()})
            for (const auto& row : *rows)
                texts.push_back(foundation::JsonReader(row)["Title"].stringValue());
        return texts;
    }

    // Opens the avatar sheet and takes a picture with the camera.
    void pickAvatar(const graphics::Image& picture)
    {
        // The loop settles between the steps because the sheet, and then the picker, must be on
        // the screen before its button or picture can be used.
        ASSERT_TRUE(kit::testing::tapText("头像"));
        kit::testing::settle();
        ASSERT_TRUE(kit::testing::pressAlertButton("拍照"));
        kit::testing::settle();
        ASSERT_TRUE(takeWithCamera(picture));
    }

    std::shared_ptr<PersonalInformationViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(ProfilePageTest, TenRowsTitledByEdition)
{
    for (const bool kestrum : {false, true}) {
        SCOPED_TRACE(kestrum);
        setKestrum(kestrum);
        // A new page for each edition, since the titles are checked on a page opened after the
        // setting changed.
        open();
        // The first seven titles are the same in both editions; these last three differ, a
        // school's terms against a company's.
        const std::vector<std::string> last = kestrum ? std::vector<std::string>{"学校", "班级", "专业"}
                                                      : std::vector<std::string>{"公司", "部门", "职位"};
        EXPECT_THAT(titles(),
            ElementsAre("头像", "昵称", "姓名", "性别", "个性签名", "账号", "邮箱", last[0], last[1], last[2]));
        EXPECT_EQ(page->title(), "个人信息");
    }
}

TEST_F(ProfilePageTest, AbsentFieldsShowEmptyAndAreStoredAsEmptyTexts)
{
    // This is the shared record itself, so the writes the page makes while opening can be seen
    // through it below.
    auto record = PersonalInfo::sharedPersonal();
    record->realName = "王五";
    open();
    // Index 1 is the nickname and index 2 the real name, after the avatar at 0. One is absent and
    // one set, so an empty value cannot come from blanking both.
    EXPECT_EQ(foundation::JsonReader(page->sectionOneConfigs()[1])["Value"].stringValue(), "");
    EXPECT_EQ(foundation::JsonReader(page->sectionOneConfigs()[2])["Value"].stringValue(), "王五");
    // Opening the page also writes to the record: the nine fields never set hold the empty text
    // afterwards. realName is not in the list because it was given a value.
    for (const auto* field : {&record->nickname, &record->avasterURL, &record->gender, &record->remark, &record->username,
             &record->email, &record->orgName, &record->departName, &record->position})
        EXPECT_EQ(*field, foundation::Text("")) << "stored as the empty text";
}

TEST_F(ProfilePageTest, RowsWithoutIndicatorIgnoreTaps)
{
    auto record = PersonalInfo::sharedPersonal();
    record->realName = "王五";
    record->username = "wangwu";
    record->email = "w@example.com";
    record->orgName = "示例公司";
    record->position = "讲师";
    open();
    // Titles and one value are tapped, so both sides of a row are tried. The department is missing
    // because its row does open a screen.
    for (const char* text : {"姓名", "王五", "账号", "邮箱", "公司", "职位"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(kit::testing::tapText(text));
        kit::testing::settle();
        // A reaction could be a pushed screen or an alert, so both are ruled out after each tap.
        EXPECT_EQ(navigation->topViewController(), page);
        EXPECT_TRUE(kit::testing::alerts().empty());
    }
}

TEST_F(ProfilePageTest, DepartmentRowOpensTheWholePath)
{
    // The full path is a separate field from departName, the one the row shows, so the opened
    // screen must take its text from here.
    PersonalInfo::sharedPersonal()->deptFullName = "总部/研发中心/平台部/客户端组";
    open();
    ASSERT_TRUE(kit::testing::tapText("部门"));
    kit::testing::settle();
    // The department uses the same screen class as the nickname. isDepartment() tells the two uses
    // apart, and nickName() carries the path.
    auto view = std::dynamic_pointer_cast<ChangeNickNameViewController>(navigation->topViewController());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isDepartment());
    EXPECT_EQ(view->nickName(), "总部/研发中心/平台部/客户端组");
}

TEST_F(ProfilePageTest, WithoutACameraTheSheetOffersTheLibraryOnly)
{
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera);
        // Set before the sheet is opened, because its buttons depend on whether there is a camera.
        devices::Camera::shared().setAvailable(camera);
        open();
        ASSERT_TRUE(kit::testing::tapText("头像"));
        kit::testing::settle();
        ASSERT_TRUE(page->sheet());
        std::vector<std::string> buttons;
        // The indices shift without a camera: the library button is 1 with one and 0 without. Code
        // that handles a press must not rely on a fixed index.
        for (long index = 0; index < page->sheet()->numberOfButtons(); ++index)
            buttons.push_back(page->sheet()->buttonTitle(index));
        if (camera)
            EXPECT_THAT(buttons, ElementsAre("拍照", "从手机相册选择", "取消"));
        else
            EXPECT_THAT(buttons, ElementsAre("从手机相册选择", "取消"));
        // The sheet is closed before the next round, so that its buttons are not found in place of
        // the new sheet's.
        kit::testing::pressAlertButton("取消");
        kit::testing::settle();
    }
}

TEST_F(ProfilePageTest, AvatarIsSentAsA400SquareThenSavedAndShown)
{
    // The address points at the fake service, so the avatar view's loading of the new picture can
    // be observed at the end.
    const std::string address = service.url("avatars/new.png");
    service.on("POST", kAvatarUploadPath, Reply::json({{"flag", true}, {"result", address}}));
    service.on("POST", kSavePath, Reply::json({{"flag", true}}));
    open();
    // The picture is wider than it is high and larger than 400 on both sides, so it has to be made
    // square as well as smaller. Its noise makes the size limit hard to meet.
    pickAvatar(centretest::photo(900, 600));
    ASSERT_TRUE(served(kSavePath));
    EXPECT_TRUE(eventually([] { return PersonalInfo::sharedPersonal()->avasterURL != "old.png" && spinners() == 0; }));

    const auto upload = service.last(kAvatarUploadPath);
    const auto* part = upload.part("file");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->fileName, "discussSubject");
    // 204800 bytes are 200 x 1024; the limit applies to the encoded file, so it is checked apart
    // from the 400 x 400 pixels.
    EXPECT_LE(part->data.size(), 204800u);
    const auto sent = graphics::Image::decode(part->data);
    EXPECT_EQ(sent.pixelWidth(), 400);
    EXPECT_EQ(sent.pixelHeight(), 400);

    // The save must repeat the address the upload returned, which ties the two requests together,
    // and name the signed-in user.
    const Json saved = service.last(kSavePath).json();
    EXPECT_EQ(foundation::JsonReader(saved)["avatarURL"].stringValue(), address);
    EXPECT_EQ(foundation::JsonReader(saved)["userId"].integerValue(), 7);
    EXPECT_EQ(PersonalInfo::sharedPersonal()->avasterURL, address);
    // One message for the whole flow: the upload and the save do not each report a success.
    EXPECT_THAT(messages(), ElementsAre("图片上传成功！"));
    EXPECT_EQ(kit::testing::imagePicker(), nullptr);
    EXPECT_TRUE(served("avatars/new.png")) << "the avatar view loads the new address";
}

struct AvatarCase {
    const char* name;
    Json upload; // null: the upload fails with HTTP 500
    // Also filled in where the upload is refused, so that a save sent by mistake would be accepted
    // and would show in the record.
    Json save;
    std::vector<std::string> messages;
    // Whether the save request may be sent at all; it depends on the upload's answer being
    // accepted.
    bool saves;
};

void PrintTo(const AvatarCase& c, std::ostream* out) { *out << c.name; }

class AvatarOutcomeTest : public ProfilePageTest, public ::testing::WithParamInterface<AvatarCase> { };

TEST_P(AvatarOutcomeTest, HidesTheOverlayAndChangesNothingUnlessBothAreAccepted)
{
    const auto& c = GetParam();
    // A known old address, so an unchanged record can be told from one that was emptied.
    PersonalInfo::sharedPersonal()->avasterURL = "old.png";
    service.on("POST", kAvatarUploadPath, c.upload.is_null() ? Reply::withStatus(500) : Reply::json(c.upload));
    service.on("POST", kSavePath, Reply::json(c.save));
    open();
    pickAvatar(centretest::photo(300, 300));
    // Waits for the last request the case should reach: the save if the upload is accepted, else
    // the upload.
    EXPECT_TRUE(served(c.saves ? kSavePath : kAvatarUploadPath));
    EXPECT_TRUE(eventually([] { return spinners() == 0; })) << "the overlay hides";
    kit::testing::settle();
    // Counted after the overlay has gone, when the flow is over, so a save sent late would still
    // be caught.
    EXPECT_EQ(service.count(kSavePath), c.saves ? 1u : 0u);
    EXPECT_EQ(PersonalInfo::sharedPersonal()->avasterURL, "old.png");
    // The order is left open because a failed upload shows two messages, one from the page and one
    // from the network core.
    EXPECT_THAT(messages(), ::testing::UnorderedElementsAreArray(c.messages));
}

// A missing flag counts as a refusal: "UploadWithoutFlag" has a result but sends no save, and
// "SaveWithoutFlag" sends one but leaves the old address. Neither shows a message. An explicit
// false flag shows the service's own msg, as in "SaveRefused".
INSTANTIATE_TEST_SUITE_P(Outcomes, AvatarOutcomeTest,
    ::testing::Values(AvatarCase{"UploadWithoutFlag", {{"result", "x.png"}}, {{"flag", true}}, {}, false},
        AvatarCase{"SaveWithoutFlag", {{"flag", true}, {"result", "x.png"}}, {{"msg", "?"}}, {}, true},
        AvatarCase{"UploadFails", Json(), {{"flag", true}}, {"图片上传失败！", LumoNetworkRequest::kCheckNetworkMessage}, false},
        AvatarCase{"SaveRefused", {{"flag", true}, {"result", "x.png"}}, {{"flag", false}, {"msg", "不允许修改"}},
            {"不允许修改"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Logout -------------------------------------------------------------------------------------

TEST_F(ProfilePageTest, TheLogoutButtonRestsClearOfTheScreensBottomEdge)
{
    // On a 375 x 667 screen the ten rows, the strip, the section gap and the footer fit: the
    // grouped table adds no section headers of its own above the two sections (the strip and
    // section 0's footer are the gaps), so "退出账号" keeps its 18-point margin below it.
    open();
    auto& table = *page->tableView();
    EXPECT_EQ(table.rectForHeader(0).height(), 0);
    EXPECT_EQ(table.rectForHeader(1).height(), 0);
    EXPECT_EQ(table.rectForFooter(0).height(), 18);
    // The content has to fit the table, or the button could be reached by scrolling alone.
    EXPECT_LE(table.contentSize().height, table.bounds().height());
    // The null target converts to window coordinates, so the button can be compared with the
    // screen. At a height of 667 its lower edge may lie at 649 at most.
    const kit::Rect button = page->exitButton()->convertRectTo(page->exitButton()->bounds(), nullptr);
    EXPECT_LE(button.maxY(), kit::Screen::main().size().height - 18);
}

TEST_F(ProfilePageTest, LogoutCancelChangesNothing)
{
    open();
    ASSERT_TRUE(kit::testing::tap(*page->exitButton()));
    kit::testing::settle();
    auto alert = kit::testing::alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "确定要退出账号？");
    ASSERT_TRUE(kit::testing::pressAlertButton("取消"));
    kit::testing::settle();
    EXPECT_EQ(navigation->topViewController(), page);
    // The token is the one from the fixture's sign-in, so the session has outlived the alert.
    EXPECT_EQ(LoginResultInfo::sharedLoginResult()->accessToken, "token-7");
}

TEST_F(ProfilePageTest, LogoutConfirmEndsTheSessionAndEmptiesCachedAnswersAndDrafts)
{
    auto& database = LumoCacheDatabase::shareInstance();
    // The database is set up before the inserts, which need its tables. A cached answer, a draft
    // and a group choice are then stored, three things that logout has to remove.
    AppDelegateManager::shareInstance().setupDB();
    AppDelegateManager::shareInstance().insertJSONDataWithJson(Json::array({1, 2}), 0, "FUN_STUDY_COURSE");
    database.insertDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "草稿", "7", "1", "course-1", "");
    LumoConfig::sharedConfig().localConfig()->localCacheConfig->setPersonGrpId(5);
    // Shows that the cached answer really is there; otherwise its absence after the logout would
    // prove nothing.
    ASSERT_TRUE(database.queryJSONDataWithFunctionCode("FUN_STUDY_COURSE"));
    open();
    ASSERT_TRUE(kit::testing::tap(*page->exitButton()));
    kit::testing::settle();
    // Tapping the exit button just opens the alert; the session ends with this confirmation.
    ASSERT_TRUE(kit::testing::pressAlertButton("确认"));
    kit::testing::settle();

    // Fetched after the logout, so the checks see the session that is current then.
    const auto session = LoginResultInfo::sharedLoginResult();
    EXPECT_EQ(session->accessToken, "");
    EXPECT_EQ(session->authToken, "");
    EXPECT_TRUE(LumoConfig::sharedConfig().localConfig()->localCacheConfig->personGrpId().isNothing());
    EXPECT_NE(window_->rootViewController(), navigation) << "the entrance page is the root";
    EXPECT_FALSE(database.queryJSONDataWithFunctionCode("FUN_STUDY_COURSE"));
    EXPECT_FALSE(database.queryDateWithTableName(LumoDraftDatabase::kDateBaseCommentsListName, "course-1", {}));
}

} // namespace
