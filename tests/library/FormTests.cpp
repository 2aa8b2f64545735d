// The upload form's cells and the voice control on the upload screen: tags, picture slots, the
// introduction's return key, and a voice recorded, played, stopped from outside and discarded.
#include "tests/library/UploadTest.h"

#include "library/LumoMySpaceRecordView.h"
#include "library/LumoMySpaceUplodDataIntroductionCell.h"

#include "media/players/LumoRecordingButton.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/overlays/AlertController.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace uploadtest {
namespace {

// Gives the upload screen tests a scripted microphone and shortcuts to the voice control. A test
// opens the screen, taps the one round button, moves time on with advance, and reads the result
// from the control and from the screen's audioFilePath. The same button starts, ends, plays and
// stops, so what a tap does depends on the taps before it.
class FormTest : public UploadTest {
protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        // Twenty seconds of a tone as the microphone.
        devices::Sound tone;
        tone.sampleRate = 44100;
        // A square wave: the sign flips after 50 samples, so one period is 100 samples and the
        // tone is 44100 / 100 = 441 Hz. The longest recording in these tests is about 15.1
        // seconds, which the twenty seconds cover.
        for (int i = 0; i < 44100 * 20; ++i)
            tone.samples.push_back(0.3f * static_cast<float>((i / 50) % 2 ? 1 : -1));
        const auto input = home() / "voice.wav";
        // writeSound answers something that tests true when it fails. A fatal failure in SetUp
        // makes the test framework skip the test body, so no test records from a missing file.
        ASSERT_FALSE(devices::writeSound(input, tone));
        devices::AudioRecorder::setScriptedInput(input);
    }

    // The reference belongs to the screen's data cell, so the screen has to outlive it. There is
    // no null check; the tests here use it on screens opened with 2.
    static LumoMySpaceRecordView& control(LumoMySpaceUploadDataViewController& screen)
    {
        return *screen.dataCell()->recordView();
    }
    // The ASSERT leaves just this helper, not the calling test: a tap that fails is reported, and
    // the test runs on with the control in its old state.
    void tapRound(LumoMySpaceUploadDataViewController& screen)
    {
        ASSERT_TRUE(driver::tap(*control(screen).recordingButton()));
        driver::settle();
    }
    std::string timeShown(LumoMySpaceUploadDataViewController& screen) { return control(screen).timeLabel()->text(); }

    // A recording of the seconds; answers the file it wrote.
    std::string record(LumoMySpaceUploadDataViewController& screen, double seconds)
    {
        // Needs a control that holds no recording yet. With one there, this tap would play it and
        // the second would stop the playback, and the path answered would be that of the old file.
        tapRound(screen);
        advance(seconds);
        tapRound(screen);
        return screen.audioFilePath;
    }
};

TEST_F(FormTest, TagsAreLimitedToThreeAndShowTheThemeColour)
{
    auto screen = open(1);
    ASSERT_TRUE(screen);
    const auto& buttons = screen->dataCell()->tagButtons();
    ASSERT_EQ(buttons.size(), 5u);
    // Choosing out of button order shows that tagInfos follows the order of the taps. These three
    // fill the limit, so the later tap on button 2 is the refused fourth.
    for (std::size_t i : {3u, 0u, 1u})
        ASSERT_TRUE(driver::tap(*buttons[i]));
    EXPECT_EQ(buttons[0]->backgroundColor(), LumoKitStyle::themeColor());
    EXPECT_NE(buttons[2]->backgroundColor(), LumoKitStyle::themeColor());
    ASSERT_TRUE(driver::tap(*buttons[2]));
    driver::settle();
    EXPECT_TRUE(showsMessage("标签最多只能选择3个"));
    EXPECT_FALSE(buttons[2]->isSelected());
    clearToasts();
    // Unchoosing one allows another; choosing again moves a tag to the end.
    ASSERT_TRUE(driver::tap(*buttons[0]));
    ASSERT_TRUE(driver::tap(*buttons[0]));
    std::vector<long long> ids;
    for (const auto& tag : screen->tagInfos)
        ids.push_back(tag->Id.integerValue());
    // After the first three taps the ids are 14, 11, 12. Tapping button 0 takes out 11 and leaves
    // 14, 12; tapping it again appends 11 at the end.
    EXPECT_EQ(ids, (std::vector<long long>{14, 12, 11}));
    EXPECT_EQ(screen->dataCell()->selectedTagInofs().size(), 3u);
}

TEST_F(UploadTest, WithoutTagsTheFormSaysSoAndBothSlotsOfferTheSheet)
{
    // Has to be set before open, because the form's tags are expected to be missing from the
    // moment the screen appears.
    service.on("GET", "celebrity/getClassify", Reply::withStatus(500));
    auto screen = open(1);
    ASSERT_TRUE(screen);
    clearToasts();
    EXPECT_TRUE(driver::findText("管理员暂未建立标签"));
    EXPECT_TRUE(screen->dataCell()->tagButtons().empty());
    for (bool fileSlot : {true, false}) {
        const auto& slot = fileSlot ? screen->dataCell()->addFileImageViewButton() : screen->dataCell()->addCoverImageViewButton();
        ASSERT_TRUE(driver::tap(*slot));
        auto sheet = driver::alert();
        ASSERT_TRUE(sheet);
        std::vector<std::string> titles;
        for (const auto& action : sheet->actions())
            titles.push_back(action.title);
        EXPECT_EQ(titles, (std::vector<std::string>{"相册", "拍照", "取消"}));
        ASSERT_TRUE(driver::pressAlertButton("取消"));
        // Gives the closed sheet time to go, so that driver::alert() in the next round cannot
        // answer the one from this round.
        advance(1);
    }
    // The false chooses the cover slot; the snapshot test passes true for the file slot. Both
    // images are checked afterwards because a mix-up of the slots would still leave one picture
    // set.
    ASSERT_TRUE(pickPicture(*screen, false, graphics::Color::rgb(40, 90, 200)));
    EXPECT_FALSE(screen->coverImage.isNull());
    EXPECT_TRUE(screen->fileImage.isNull()) << "the cover went to its own slot";
    EXPECT_TRUE(driver::findTag(LumoMySpaceUploadDataViewController::kCoverThumbnailTag));
}

TEST_F(UploadTest, ANewlineClosesTheIntroductionAndInsertsNothing)
{
    auto screen = open(1);
    ASSERT_TRUE(screen);
    auto& text = *screen->introductionCell()->introductionTextView();
    ASSERT_TRUE(text.becomeFirstResponder());
    // The text view must hold the keyboard focus before anything is typed. The result of typing
    // the newline further down is not asserted, since a refusal is the expected outcome there.
    ASSERT_TRUE(driver::type("第一行"));
    driver::type("\n"); // refused: the keyboard closes
    driver::settle();
    EXPECT_EQ(text.text(), "第一行");
    EXPECT_FALSE(text.isFirstResponder());
    // The return key of the title closes the keyboard too.
    ASSERT_TRUE(driver::typeInto(*screen->dataCell()->titleTextField(), "标题"));
    ASSERT_TRUE(driver::pressReturn());
    EXPECT_FALSE(screen->dataCell()->titleTextField()->isFirstResponder());
}

// Walks the control through its states: empty, recording, recorded, playing, recorded again and
// empty again. The icon alone does not tell them apart, as "myspace_recording" stands for both
// recording and playing; isRecording and isPlaying settle which one it is.
TEST_F(FormTest, AVoiceIsRecordedPlayedAndDiscarded)
{
    auto screen = open(2);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->dataCell()->addFileImageViewButton()) << "no picture slot";
    EXPECT_TRUE(screen->dataCell()->addCoverImageViewButton());
    auto& voice = control(*screen);
    EXPECT_EQ(voice.iconName(), "myspace_start_record");
    EXPECT_TRUE(driver::findText("点击录音"));

    // Read before the tap, because the file is expected to carry the second in which the recording
    // began, not the one in which it ended.
    const std::string expectedName = NSDateTimestamp::stringFromDate(foundation::Date::now(), "YYYYMMddHHmmss") + ".m4a";
    tapRound(*screen);
    EXPECT_TRUE(voice.isRecording());
    EXPECT_EQ(voice.iconName(), "myspace_recording");
    EXPECT_TRUE(kit::Application::shared().isIdleTimerDisabled()) << "kept awake";
    EXPECT_EQ(devices::AudioSession::shared().category(), devices::AudioCategory::Record);
    advance(12);
    EXPECT_EQ(timeShown(*screen), "0:00:12");

    // Publishing waits for the recording, which goes on.
    screen->issueData();
    driver::settle();
    EXPECT_TRUE(showsMessage("亲！请停止录音再发布资料"));
    EXPECT_TRUE(voice.isRecording());

    // Dragging the form pauses the ticks, not the recording.
    foundation::RunLoop::main().beginTracking();
    advance(3);
    // Three more seconds have been recorded, but the label still shows the last tick before the
    // drag.
    EXPECT_EQ(timeShown(*screen), "0:00:12");
    foundation::RunLoop::main().endTracking();
    // A tenth of a second is enough for one tick. The label then jumps from 12 to 15, so it has to
    // be taken from the recorded time; counting ticks would give 13 at most.
    advance(0.1);
    EXPECT_EQ(timeShown(*screen), "0:00:15");

    tapRound(*screen);
    EXPECT_FALSE(voice.isRecording());
    EXPECT_EQ(screen->audioFilePath, (foundation::AppFolders::documents() / expectedName).string());
    EXPECT_TRUE(std::filesystem::exists(screen->audioFilePath));
    // 12 + 3 + 0.1 seconds were recorded. The label drops the fraction and shows 0:00:15, while
    // the playing time keeps it.
    EXPECT_NEAR(voice.audioPlayingTime(), 15.1, 0.3) << "the recorder's own length";
    EXPECT_EQ(timeShown(*screen), "0:00:15");
    EXPECT_EQ(voice.iconName(), "myspace_stop_recording");
    EXPECT_FALSE(voice.reRecordingButton()->isHidden());
    EXPECT_FALSE(kit::Application::shared().isIdleTimerDisabled());
    EXPECT_EQ(devices::AudioSession::shared().category(), devices::AudioCategory::Playback);

    // Played back to its end, then again and stopped.
    tapRound(*screen);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_TRUE(voice.recordingButton()->isRunning());
    EXPECT_EQ(voice.iconName(), "myspace_recording");
    advance(5);
    EXPECT_EQ(timeShown(*screen), "0:00:05");
    // 5 + 11 = 16 seconds is past the 15.1 of the recording, so the playback ends by itself. The
    // label then goes back from the position to the full length, and the tick timer is gone.
    advance(11);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.iconName(), "myspace_stop_recording");
    EXPECT_EQ(timeShown(*screen), "0:00:15");
    EXPECT_FALSE(voice.hasTimer());
    tapRound(*screen);
    EXPECT_TRUE(voice.isPlaying());
    // A tap during playback stops it and does not pause it: the label shows the full length again,
    // not the position reached.
    tapRound(*screen);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(timeShown(*screen), "0:00:15");

    // "重录": "取消" keeps it, "确定" deletes the file.
    const std::string file = screen->audioFilePath;
    // "取消" has to come first, since the second round needs a recording that is still there and a
    // button that can still be tapped. The path is copied before the loop because confirming
    // empties audioFilePath.
    for (const std::string answer : {"取消", "确定"}) {
        ASSERT_TRUE(driver::tap(*voice.reRecordingButton()));
        ASSERT_TRUE(driver::alert());
        EXPECT_EQ(driver::alert()->message(), "亲!重置录音需要重新录制哦");
        ASSERT_TRUE(driver::pressAlertButton(answer));
        advance(1);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(screen->audioFilePath.empty());
    EXPECT_EQ(voice.iconName(), "myspace_start_record");
    EXPECT_TRUE(voice.reRecordingButton()->isHidden());
    EXPECT_TRUE(driver::findText("点击录音"));
    EXPECT_TRUE(screen->isPublishEnabled());
}

// Each way of stopping must end as a tap on the round button does: the file is kept, its length is
// shown and the control is ready to play.
TEST_F(FormTest, ARecordingStopsFromOutside)
{
    struct Case {
        std::string name;
        std::function<void(LumoMySpaceUploadDataViewController&)> stop;
    };
    // The covered screen is the last row because it leaves a pushed controller on the navigation
    // stack, which nothing here pops.
    const std::vector<Case> cases = {
        {"the stop notification",
            [](auto&) { foundation::NotificationCenter::defaultCenter().post(NotificationMySpaceStopRecordBackgound); }},
        {"the background", [](auto&) { kit::Application::shared().enterBackground(); }},
        {"an interruption",
            [](auto& screen) {
                // Both halves of the interruption are sent, so the checks below also show that its
                // end does not take the recording up again.
                auto recorder = control(screen).soundRecorder()->currentRecorder();
                recorder->injectInterruptionBegin();
                recorder->injectInterruptionEnd();
            }},
        {"the screen covered", [this](auto&) { navigation->pushViewController(std::make_shared<kit::ViewController>(), false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(2);
        ASSERT_TRUE(screen);
        tapRound(*screen);
        advance(4);
        c.stop(*screen);
        driver::settle();
        auto& voice = control(*screen);
        EXPECT_FALSE(voice.isRecording());
        EXPECT_TRUE(voice.recordingButton()->isSelected()) << "idle";
        EXPECT_EQ(voice.iconName(), "myspace_stop_recording");
        EXPECT_EQ(timeShown(*screen), "0:00:04");
        EXPECT_TRUE(std::filesystem::exists(screen->audioFilePath));
        EXPECT_FALSE(kit::Application::shared().isIdleTimerDisabled());
        // Brings the application back to the front after the background case, so that the next
        // screen opens in an active application.
        kit::Application::shared().becomeActive();
    }
}

TEST_F(FormTest, AVoiceMaterialUploadsItsRecording)
{
    auto screen = open(2);
    ASSERT_TRUE(screen);
    fill(*screen, "晨会语音", "");
    screen->issueData();
    driver::settle();
    EXPECT_TRUE(showsMessage("请录音，再上传"));
    clearToasts();

    ASSERT_FALSE(record(*screen, 3).empty());
    publish(*screen);
    ASSERT_EQ(service.count("ossAuth/signForUploadMaterial"), 1u);
    // The name sent for signing is not the time-based name of the file on disk; the two share the
    // extension.
    EXPECT_EQ(service.last("ossAuth/signForUploadMaterial").param("fileName"), "abc.m4a");
    ASSERT_EQ(storage.count("/"), 1u);
    const auto stored = storage.requests("/");
    const auto& file = stored[0].parts.back();
    EXPECT_EQ(file.fileName, "abc.m4a");
    // An MPEG-4 file opens with a four-byte box size followed by the box type "ftyp", hence the
    // four characters from offset 4.
    EXPECT_EQ(file.data.substr(4, 4), "ftyp");
    EXPECT_TRUE(std::filesystem::exists(screen->audioFilePath)) << "the file stays after a publish";
    kit::AlertController::dismissAll();
    clearToasts();

    // A recording that is gone fails before any request.
    service.clearLog();
    std::filesystem::remove(screen->audioFilePath);
    screen->issueData();
    driver::settle();
    EXPECT_TRUE(showsMessage("发布失败"));
    EXPECT_FALSE(screen->isPublishing());
    // The log was emptied before this attempt. Otherwise the signing request of the first publish
    // would still count as one.
    EXPECT_EQ(service.count("ossAuth/signForUploadMaterial"), 0u);
}

TEST_F(FormTest, AFileThatCannotBePlayedLeavesTheRecordingAsItIs)
{
    auto screen = open(2);
    ASSERT_TRUE(screen);
    const auto file = record(*screen, 2);
    ASSERT_FALSE(file.empty());
    // The temporary stream closes at the end of this statement, so the broken content is on disk
    // before the tap. The path stays the same, and the control still takes it for a finished
    // recording.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a sound";
    tapRound(*screen);
    auto& voice = control(*screen);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FALSE(voice.recordingButton()->isRunning());
    EXPECT_TRUE(voice.recordingButton()->isSelected());
    EXPECT_EQ(voice.iconName(), "myspace_stop_recording");
}

TEST_F(FormTest, SnapshotsOfThePictureFormAndOfARecording)
{
    auto picture = open(1);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(pickPicture(*picture, true, graphics::Color::rgb(230, 120, 60)));
    ASSERT_TRUE(driver::tap(*picture->dataCell()->tagButtons()[1]));
    fill(*picture, "门店陈列标准", "新品上架的陈列要点");
    advance(3);
    driver::settle();
    EXPECT_TRUE(driver::keepSnapshot(home() / "upload-picture-form.png"));

    auto voice = open(2);
    ASSERT_TRUE(voice);
    fill(*voice, "晨会语音", "");
    tapRound(*voice);
    // The recording is left running, so the picture shows the control in its recording state and
    // not with a finished voice.
    advance(7.3);
    driver::settle();
    EXPECT_TRUE(driver::keepSnapshot(home() / "upload-voice-recording.png"));
}

} // namespace
} // namespace uploadtest
