// The photo row of a form field and of a feedback task: its title band and strip, the locked
// state (timed out, read-only, feedback complete), the delete mark's fade before the delegate
// hears of it, the picture tap, and the reviewer's score button of a received display report.
#include "tests/task/FormRowTesting.h"

#include "foundations/form/ElementsItemsRecordVo.h"
#include "foundations/form/LumoTaskMediaTypeCell.h"

#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

namespace taskmediacelltest {
namespace {

using formrowtest::feedbackTask;
using formrowtest::fieldContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the row's owner. It logs each call as a word in heard, so a test can check order
// and absence as well as arrival. The pointers in deleted don't own the views and serve only for
// comparing identity.
class Listener : public LumoTaskMediaTypeCellDelegate {
public:
    void selectAddImageButtonForObject(LumoTaskMediaTypeCell&) override { heard.push_back("add"); }
    void cancelImageForTaskImageView(LumoMixTaskShowImageView& imageView, LumoTaskMediaTypeCell&) override
    {
        // The superview at the moment of the call shows whether the row removed the thumbnail
        // first. A call made too early logs "delete while shown" and fails the tests that expect
        // "delete".
        heard.push_back(imageView.superview() ? "delete while shown" : "delete");
        deleted.push_back(&imageView);
    }
    void selectImageForTaskImageView(LumoMixTaskShowImageView&) override { heard.push_back("picture"); }

    std::vector<std::string> heard;
    std::vector<LumoMixTaskShowImageView*> deleted;
};

class TaskMediaCellTest : public formrowtest::FormRowTest {
protected:
    void SetUp() override
    {
        FormRowTest::SetUp();
        // The strip's expected frame repeats this width of 375, so the two must change together.
        showScreen(375);
    }

    std::shared_ptr<LumoTaskMediaTypeCell> fieldRow(
        const std::shared_ptr<MixTaskContainersJSONModel>& container, bool timedOut = false)
    {
        auto cell = std::make_shared<LumoTaskMediaTypeCell>();
        cell->initWithTaskContainersType(8, container, timedOut);
        cell->setDelegate(listener_);
        return cell;
    }

    // One address and one ready image, so a filled strip is checked with both kinds of media
    // object.
    static std::vector<LumoMediaObject> items()
    {
        return {std::string("http://img/1.jpg"), graphics::Image::filled(graphics::Color::rgb(200, 0, 0), {30, 30})};
    }

    std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
};

// The inputs readonly and timedOut come with the expected result, locked. The label also becomes
// part of the test's name, so it must be unique and hold no spaces.
struct LockCase {
    const char* label;
    const char* readonly;
    bool timedOut;
    bool locked;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure prints the struct's raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.label; }

class TaskMediaLockTest : public TaskMediaCellTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TaskMediaLockTest, AFieldRowShowsItsPhotosAndLocksWhenItMayNotChange)
{
    const auto& c = GetParam();
    auto& cell = place(fieldRow(fieldContainer("8", "门店照片", "", "1", c.readonly), c.timedOut));
    cell.addMediaDatas(items());
    advance(1);

    EXPECT_EQ(cell.titleLabel()->text(), "门店照片");
    EXPECT_TRUE(cell.isRequired());
    // For a form field this follows the lock, not the photos: the open case holds two pictures and
    // still expects false.
    EXPECT_EQ(cell.isCompleted(), c.locked);
    const double bandBottom = cell.titleBackground()->frame().maxY();
    // The strip starts 20 below the band and is 75 high, with another 20 under it. A band ending
    // at 40 would put the strip at 60 and the row's end at 155.
    EXPECT_EQ(cell.mediaView()->frame(), (kit::Rect{0, bandBottom + 20, 375, 75}));
    EXPECT_EQ(cell.frame().height(), bandBottom + 20 + 75 + 20);
    // Locking takes the add button out of the view tree, whereas the delete marks stay in their
    // thumbnails and are only hidden.
    EXPECT_EQ(cell.mediaView()->addImageButton()->superview() == nullptr, c.locked);
    ASSERT_EQ(cell.mediaView()->images().size(), 2u);
    for (const auto& thumbnail : cell.mediaView()->images())
        EXPECT_EQ(thumbnail->cancelImageView()->isHidden(), c.locked);

    // Pictures open in either state.
    ASSERT_TRUE(kit::testing::tap(*cell.mediaView()->images().front(), {20, 40}));
    // The tap point lies away from the corner that the deletion tests hit, so even an open row
    // must report the picture and nothing else.
    EXPECT_THAT(listener_->heard, ElementsAre("picture"));
}

// Each locked case sets just one cause, which proves that either is enough by itself.
INSTANTIATE_TEST_SUITE_P(Cases, TaskMediaLockTest,
    ::testing::Values(LockCase{"Open", "0", false, false}, LockCase{"ReadOnly", "1", false, true},
        LockCase{"TimedOut", "0", true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TaskMediaCellTest, TheFeedbackRowIsTitledPhotosWithoutRequiredMarkAndLocksWhenComplete)
{
    for (const int rate : {80, 100}) {
        SCOPED_TRACE(rate);
        auto cell = std::make_shared<LumoTaskMediaTypeCell>();
        cell->initWithTaskContainersType(8, feedbackTask("", rate));
        place(cell).addMediaDatas({});
        EXPECT_EQ(cell->titleLabel()->text(), "照片");
        EXPECT_FALSE(cell->isRequired());
        EXPECT_FALSE(cell->isScored());
        EXPECT_EQ(cell->isCompleted(), rate == 100);
        // An empty list shows the add button alone, or nothing once complete.
        EXPECT_THAT(cell->mediaView()->images(), IsEmpty());
        EXPECT_EQ(cell->mediaView()->addImageButton()->superview() != nullptr, rate != 100);
    }
}

TEST_F(TaskMediaCellTest, ADeletedThumbnailFadesAndLeavesBeforeTheDelegateHears)
{
    auto& cell = place(fieldRow(fieldContainer("8", "照片")));
    cell.addMediaDatas(items());
    advance(1);
    // These are copies, so the thumbnail outlives its removal from the strip and can still be
    // asked for its superview and address.
    const auto first = cell.mediaView()->images().front();
    const auto second = cell.mediaView()->images().back();

    ASSERT_TRUE(kit::testing::tap(*first, {LumoTaskMediaTypeCell::kStripHeight - 3, 3}));
    // The fade runs 0.3 s on the clock; the thumbnail stays until it ends.
    EXPECT_EQ(first->alpha(), 0.2);
    // 0.25 s falls short of the fade's end, and the further 0.1 s below makes 0.35 s, just past
    // it.
    advance(0.25);
    EXPECT_TRUE(first->superview());
    EXPECT_THAT(listener_->heard, IsEmpty());
    advance(0.1);
    EXPECT_FALSE(first->superview());
    EXPECT_THAT(listener_->heard, ElementsAre("delete"));
    EXPECT_THAT(listener_->deleted, ElementsAre(first.get()));
    EXPECT_TRUE(second->superview()) << "the other thumbnails stay";

    ASSERT_TRUE(kit::testing::tap(*cell.mediaView()->addImageButton()));
    // The log is never cleared, so the earlier "delete" comes first.
    EXPECT_THAT(listener_->heard, ElementsAre("delete", "add"));
}

TEST_F(TaskMediaCellTest, WithoutDelegateTapsAreDroppedAndTheThumbnailStillGoes)
{
    auto& cell = place(fieldRow(fieldContainer("8", "照片")));
    // The helper has already set the listener, so it is detached here. The fixture still holds it,
    // and its empty log proves that no tap got through.
    cell.setDelegate(nullptr);
    cell.addMediaDatas(items());
    advance(1);
    const auto first = cell.mediaView()->images().front();
    ASSERT_TRUE(kit::testing::tap(*cell.mediaView()->addImageButton()));
    ASSERT_TRUE(kit::testing::tap(*first, {LumoTaskMediaTypeCell::kStripHeight - 3, 3}));
    advance(1);
    EXPECT_FALSE(first->superview());
    EXPECT_THAT(listener_->heard, IsEmpty());
}

struct ScoreCase {
    const char* label;
    unsigned long taskType;
    bool received;
    bool scored;
    // Doubles as the expected caption and, when null, as the expectation that the row makes no
    // button.
    const char* button; // nullptr: none
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.label; }

class TaskMediaScoreTest : public TaskMediaCellTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(TaskMediaScoreTest, AReceivedDisplayReportAddsTheScoreButtonUnderTheStrip)
{
    const auto& c = GetParam();
    auto container = fieldContainer("8", "照片");
    // Only a scored case gets a record, so the other cases also check that a field without one
    // reads as unscored.
    if (c.scored) {
        container->field->formElementsItemsRecordVo = std::make_shared<ElementsItemsRecordVo>();
        container->field->formElementsItemsRecordVo->score = 4;
    }
    auto cell = fieldRow(container);
    cell->setContainerType(8);
    cell->setIsMyReceivedDetails(c.received);
    cell->setTaskType(c.taskType);
    cell->addMediaDatas({});
    place(cell);

    EXPECT_EQ(cell->isScored(), c.scored);
    // With no button the row ends 20 below the strip. The early return keeps the checks below from
    // using a null button.
    if (!c.button) {
        EXPECT_FALSE(cell->scoreButton());
        EXPECT_EQ(cell->frame().height(), cell->mediaView()->frame().maxY() + 20);
        return;
    }
    ASSERT_TRUE(cell->scoreButton());
    EXPECT_EQ(cell->scoreButton()->titleLabel()->text(), c.button);
    EXPECT_EQ(cell->scoreButton()->frame().y(), cell->mediaView()->frame().maxY() + 20);
    // The button adds its own height and a second gap of 20: strip, 20, button, 20.
    EXPECT_EQ(cell->frame().height(), cell->scoreButton()->frame().maxY() + 20);
}

// Against the first case, a score changes only the caption, while another task type or a report
// that was not received removes the button.
INSTANTIATE_TEST_SUITE_P(Cases, TaskMediaScoreTest,
    ::testing::Values(ScoreCase{"DisplayReport", 14, true, false, "点评"},
        ScoreCase{"DisplayReportScored", 14, true, true, "已点评"}, ScoreCase{"PatrolReport", 15, true, false, nullptr},
        ScoreCase{"DisplayReportSent", 14, false, false, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace taskmediacelltest
