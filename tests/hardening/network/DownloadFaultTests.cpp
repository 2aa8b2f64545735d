// A course downloaded from the offline download centre while the service fails in every way:
// the course stays in the centre, paused, with what it had fetched; the page shows one message
// and no spinner; and tapping its row again finishes the course with the bytes the service holds.
#include "tests/hardening/network/FaultTest.h"

#include "foundations/course/download/LumoDownloadGeneralCell.h"
#include "foundations/course/download/LumoDownloadMainViewController.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingButton.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/course/download/LumoDownloadingViewController.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "app/session/LoginResultInfo.h"

#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/lists/TableView.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

constexpr const char* kDownloadFilePath = "files/lesson.mp4";
constexpr long long kDownloadCourseId = 5;

std::string downloadBytes()
{
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

const Reply& downloadFile()
{
    static const Reply reply = Reply::bytes(downloadBytes(), "video/mp4");
    return reply;
}

// The download's own idle time-out is a minute: a test cannot wait it out, so the fault past the
// time-out is played on the other roads only.
std::vector<ServiceFault> downloadFaults()
{
    std::vector<ServiceFault> faults;
    for (const ServiceFault fault : testsupport::allServiceFaults())
        if (fault != ServiceFault::PastTimeout)
            faults.push_back(fault);
    return faults;
}

class DownloadFaultTest : public faulttest::FaultTest, public ::testing::WithParamInterface<ServiceFault> {
protected:
    void SetUp() override
    {
        faulttest::FaultTest::SetUp();
        LoginResultInfo::sharedLoginResult()->userId = 42;
        LoginResultInfo::sharedLoginResult()->accessToken = "token-42";
        chooseOrganisation(9);
        LumoDownloadingFileManager::sharedManager();
    }

    void TearDown() override
    {
        for (const auto& info : store().downloadFileInfos())
            queue().cancelDownloadingCourse(info);
        kit::testing::settle();
        faulttest::FaultTest::TearDown();
    }

    static LumoDownloadedFileManager& store() { return LumoDownloadedFileManager::sharedManager(); }
    static LumoDownloadingFileManager& queue() { return LumoDownloadingFileManager::sharedManager(); }

    // The centre on its page of courses in progress.
    std::shared_ptr<LumoDownloadingViewController> openCentre()
    {
        centre_ = std::make_shared<LumoDownloadMainViewController>();
        present(centre_);
        centre_->segmentedControl()->setSelectedSegmentIndex(1);
        centre_->segmentedControl()->sendActions(kit::ControlEvent::ValueChanged);
        kit::testing::settle();
        auto page = std::dynamic_pointer_cast<LumoDownloadingViewController>(centre_->viewControllers().at(1));
        EXPECT_TRUE(page);
        EXPECT_TRUE(runUntil([&] { return page && page->pageNumber() == 1; }));
        kit::testing::settle();
        return page;
    }

    std::string decrypted(const LumoDownloadFileInfo& info)
    {
        if (!store().decryptDownloadFilesWithDownloadFileInfo(info))
            return "(not decrypted)";
        std::ifstream in(home() / "Library" / "Download" / "9_42" / info.decryptPathWithFileName(info.downloadFileNames[0]),
            std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::shared_ptr<LumoDownloadGeneralCell> row(LumoDownloadingViewController& page)
    {
        return std::dynamic_pointer_cast<LumoDownloadGeneralCell>(page.tableView()->cellForRow({0, 0}));
    }

    // An HTML page is one of the course types the queue takes, and a slow file does arrive.
    static bool takenWhole(ServiceFault fault)
    {
        return testsupport::arrivesWhole(fault) || fault == ServiceFault::HtmlPage;
    }

    std::shared_ptr<LumoDownloadMainViewController> centre_;
};

TEST_P(DownloadFaultTest, KeepsTheCoursePausedInTheCentreAndItsRowResumesIt)
{
    const ServiceFault fault = GetParam();
    playFault(fault, "GET", kDownloadFilePath, downloadFile());
    // A course the user chose earlier waits paused in the centre; its row starts it.
    auto details = LumoCourseDetailsInfo::initWithDictionary({{"courseId", kDownloadCourseId},
        {"title", "离线课程"}, {"columnName", "职场"}, {"resTypeId", 1}, {"downloadUrl", kDownloadFilePath}});
    const auto info = LumoDownloadFileInfo::initWithCourseDetailsInfo(details);
    info->status = LumoDownloadFileInfo::kStatusPaused;
    store().addDownloadFile(info);
    auto page = openCentre();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->tableView()->numberOfRows(0), 1);
    ASSERT_TRUE(kit::testing::tap(*row(*page)->downloadingButton()));
    kit::testing::settle();
    ASSERT_TRUE(service.waitForRequests(kDownloadFilePath));
    ASSERT_TRUE(runUntil([&] { return info->isPaused() || info->isFinished(); }, 15)) << "the course stays in flight";
    kit::testing::settle();

    const auto seen = expectClearEnd(!takenWhole(fault));
    RecordProperty("message", seen);
    if (takenWhole(fault)) {
        EXPECT_TRUE(info->isFinished());
        EXPECT_EQ(decrypted(*info), testsupport::faultyReply(fault, downloadFile()).body);
        return;
    }
    EXPECT_TRUE(info->isPaused()) << "status " << info->status;
    ASSERT_TRUE(store().downloadFileWithCourseId(foundation::Number(kDownloadCourseId))) << "the course stays";
    ASSERT_EQ(page->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(row(*page)->downloadingButton()->status(), LumoDownloadFileInfo::kStatusPaused);

    letMessagesGo();
    takeFaultBack("GET", kDownloadFilePath, downloadFile());
    ASSERT_TRUE(kit::testing::tap(*row(*page)->downloadingButton()));
    kit::testing::settle();
    ASSERT_TRUE(runUntil([&] { return info->isFinished(); }, 15)) << "status " << info->status;
    kit::testing::settle();
    EXPECT_EQ(decrypted(*info), downloadBytes()) << "the course is whole";
    EXPECT_EQ(spinners(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFaultTest, ::testing::ValuesIn(downloadFaults()), faulttest::faultName);

} // namespace
