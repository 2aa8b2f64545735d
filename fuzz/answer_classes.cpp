// Training-class list answers as the network core reads them: each element of a list `result`
// into a class record, its status worked out and its card built; the whole answer also goes
// through the parse step of the class lists.
//
// Holds: no field of a class or course record holds a JSON null; the status is 0, 1 or 2 and
// agrees with the start and end times; the card is 155 high whatever the record holds, shows
// the "审核中" marker exactly for join status 1 and its stage tag in the status colour; a list
// never holds more rows than its answer has elements. The same elements are read as notices and
// members too (see readNotice and readMember), and the notice and member lists take a page only
// from an answer with a true `flag`. A dictionary `result` is read as a class detail (stages and
// items, no nulls, the first stage open and the others folded, 50-point rows and 45-point
// headers) and as a class introduction (its rows in order, each with a height). List elements
// are also read as the class statistics' sign-in and stage records (see readSignStatistics and
// readStudyStatistics): each cell is built, its bars stay within 0 to 1 (both empty when nobody
// is counted) and its rings show a text.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "training/LumoAllManageClassViewController.h"
#include "training/LumoManageClassCell.h"
#include "training/LumoManageClassDetailCell.h"
#include "training/LumoManageClassDetailSectionHeaderView.h"
#include "training/LumoManageClassDetailViewController.h"
#include "training/LumoManageClassInfoCell.h"
#include "training/LumoManageClassInfo.h"
#include "training/LumoManageClassMembersCell.h"
#include "training/LumoManageClassMembersViewController.h"
#include "training/LumoManageClassNoticeCell.h"
#include "training/LumoManageClassNoticeViewController.h"
#include "training/LumoManageClassSignStatisticsCell.h"
#include "training/LumoManageClassStudyStatisticsCell.h"

#include "ui/data/LumoSandglass.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Label.h"

#include <utility>

namespace {

void readClass(const foundation::Json& element)
{
    const auto info = LumoManageClassInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*info));
    for (const auto& course : info->courses)
        FUZZ_CHECK(course && fuzzsupport::holdsNoNulls(*course));
    for (const auto& teacher : info->teacherInfos)
        FUZZ_CHECK(teacher != nullptr);

    info->updateStatus();
    const long long now = LumoSandglass::timestamp();
    const long long start = info->startTimestamp.integerValue();
    const long long end = info->endTimestamp.integerValue();
    const unsigned long expected = now < start ? 0 : (end < now ? 2 : 1);
    FUZZ_CHECK(info->status == expected);

    // The cover's address is not followed here: a card is built without it.
    LumoManageClassInfo shown = *info;
    shown.imageUrl = foundation::Text("");
    const auto cell = LumoManageClassCell::initWithClassInfo(shown, 1);
    FUZZ_CHECK(cell->height() == LumoManageClassCell::kCardHeight);
    FUZZ_CHECK((cell->waitingLabel() != nullptr) == (info->joinStatus == LumoManageClassInfo::kJoinStatusWaiting));
    if (!info->currentStageName.str().empty())
        FUZZ_CHECK(cell->stageLabel()->textColor() == LumoManageClassCell::statusColor(info->status));
}

// A notice: no nulls left; its cell folds the text at four lines exactly when the whole text
// is longer, the button showing only then, and the cell ends 7 below the time line.
void readNotice(const foundation::Json& element)
{
    const auto notice = LumoManageClassNoticeInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*notice));
    const double full = LumoManageClassNoticeCell::contentLabelWithContent(notice->content.str())->frame().height();
    const double four = LumoManageClassNoticeCell::defaultNoticeLabelWithNotice()->frame().height();
    for (const bool expanded : {false, true}) {
        const auto cell = LumoManageClassNoticeCell::initWithClassNotice(notice, expanded);
        FUZZ_CHECK((cell->showsButton() != nullptr) == (full > four));
        FUZZ_CHECK(cell->noticeLabel()->frame().height() == (full > four && !expanded ? four : full));
        const kit::Rect time = cell->timeLabel()->frame();
        FUZZ_CHECK(cell->height() == time.y() + time.height() + LumoManageClassNoticeCell::kGap);
    }
}

// A member: no nulls left; its row is 62 high with an avatar (the placeholder) whatever the
// record holds.
void readMember(const foundation::Json& element)
{
    const auto member = LumoManageClassMemberInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*member));
    // The avatar's address is not followed here.
    auto shown = std::make_shared<LumoManageClassMemberInfo>(*member);
    shown->headUrlString = foundation::Text("");
    const auto cell = LumoManageClassMembersCell::initWithMemberInfo(shown);
    FUZZ_CHECK(cell->frame().height() == LumoManageClassMembersCell::kHeight);
    FUZZ_CHECK(!cell->headImageView()->image().isNull());
}

// The class detail's answer: stages only from an answer with a true `flag`, each stage and item
// without nulls, every stage but the first folded after the first load.
void readDetail(const foundation::Json& answer)
{
    const auto detail = LumoManageClassDetailViewController::initWithClassId(1);
    detail->parseResultWithJson(answer, false);
    const foundation::JsonReader reader(answer);
    const auto& stages = detail->classDetailSectionInfos();
    if (!reader["flag"].boolValue()) {
        FUZZ_CHECK(stages.empty());
        return;
    }
    FUZZ_CHECK(stages.size() <= reader["result"]["stages"].count());
    for (std::size_t section = 0; section < stages.size(); ++section) {
        const auto& stage = stages[section];
        FUZZ_CHECK(stage && fuzzsupport::holdsNoNulls(*stage));
        FUZZ_CHECK(detail->isSectionHidden(static_cast<long>(section)) == (section > 0));
        const auto header = LumoManageClassDetailSectionHeaderView::initWithSectionInfo(
            *stage, static_cast<long>(section), section > 0);
        FUZZ_CHECK(header->frame().height() == LumoManageClassDetailSectionHeaderView::kHeight);
        for (const auto& item : stage->classDetailInfos) {
            FUZZ_CHECK(item && fuzzsupport::holdsNoNulls(*item));
            const auto cell = LumoManageClassDetailCell::initWithClassDetailInfo(item);
            FUZZ_CHECK(cell->frame().height() == LumoManageClassDetailCell::kHeight);
            FUZZ_CHECK((cell->compulsoryLabel() != nullptr) == item->isCompulsory);
        }
    }
}

// The class introduction's rows for a class dictionary, each with a positive height.
void readIntroduction(const foundation::Json& result)
{
    auto info = LumoManageClassInfo::initWithDictionary(result);
    // The QR code's address is not followed here.
    info->qrCodeImageUrl = foundation::Text("");
    const std::shared_ptr<kit::View> rows[] = {LumoManageClassInfoCell::titleCellWithClassInfo(*info),
        LumoManageClassInfoCell::introCellWithClassInfo(*info),
        LumoManageClassInfoCell::teacherCellWithTeacherInfos(info->teacherInfos),
        LumoManageClassInfoCell::memberCellWithClassInfo(*info), LumoManageClassInfoCell::addressCellWithClassInfo(*info),
        LumoManageClassInfoCell::qrCodeCellWithClassInfo(*info)};
    for (const auto& row : rows)
        FUZZ_CHECK(row->frame().height() > 0);
    const auto members = LumoManageClassInfoCell::memberCellWithClassInfo(*info);
    FUZZ_CHECK(members->membersButton()->isHidden() == (info->joinStatus != LumoManageClassInfo::kJoinStatusJoined));
}

// A sign-in of the statistics: no nulls left; both bars within 0 to 1, both empty when nobody
// is counted; the cell ends 15 below the unsigned row.
void readSignStatistics(const foundation::Json& element)
{
    const auto sign = LumoManageClassSignStatisticsInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*sign));
    const auto cell = LumoManageClassSignStatisticsCell::initWithSignStatisticsInfo(sign);
    for (const auto& view : {cell->signView(), cell->unsignView()}) {
        const auto* row = dynamic_cast<const LumoManageClassSignStatisticsRow*>(view.get());
        FUZZ_CHECK(row != nullptr);
        const double progress = row->progressView->progress();
        FUZZ_CHECK(progress >= 0 && progress <= 1);
        if (sign->signCount == 0 && sign->unsignCount == 0)
            FUZZ_CHECK(progress == 0);
    }
    FUZZ_CHECK(cell->height() == cell->unsignView()->frame().maxY() + LumoManageClassSignStatisticsCell::kMargin);
}

// A stage of the statistics: no nulls left; each ring shows the display text, or a whole
// percentage when there is none; the cell ends 26.5 below the rings' blocks.
void readStudyStatistics(const foundation::Json& element)
{
    const auto stage = LumoManageClassStudyStatisticsInfo::initWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*stage));
    const auto cell = LumoManageClassStudyStatisticsCell::initWithStudyStatisticsInfo(stage);
    const std::pair<const LumoManageClassStudyStatisticsBlock*, const foundation::Text*> blocks[] = {
        {cell->electiveView().get(), &stage->electiveCompletePercent},
        {cell->compulsoryView().get(), &stage->compulsoryCompletePercent},
    };
    for (const auto& [block, text] : blocks) {
        const std::string shown = block->progressView->progressLabel()->text();
        if (text->str().empty())
            FUZZ_CHECK(!shown.empty() && shown.back() == '%');
        else
            FUZZ_CHECK(shown == text->str());
    }
    FUZZ_CHECK(cell->height()
        == cell->electiveView()->frame().maxY() + LumoManageClassStudyStatisticsCell::kBottomGap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    readDetail(*accepted);
    if (const foundation::JsonReader dictionary = foundation::JsonReader(*accepted)["result"]; dictionary.isDictionary())
        readIntroduction(dictionary.json());
    const foundation::Json& result = foundation::JsonReader(*accepted)["result"].arrayValue();
    for (const auto& element : result)
        readClass(element);
    const auto list = std::make_shared<LumoAllManageClassViewController>();
    list->parseResultWithJson(*accepted, false);
    FUZZ_CHECK(list->classInfos.size() <= result.size());

    for (const auto& element : result)
        readNotice(element);
    const auto notices = LumoManageClassNoticeViewController::initWithClassId(1);
    notices->parseResultWithJson(*accepted, false);
    const bool valid = foundation::JsonReader(*accepted)["flag"].boolValue();
    FUZZ_CHECK(notices->noticeDetails().size() == (valid ? result.size() : 0));

    for (const auto& element : result)
        readMember(element);
    const auto members = LumoManageClassMembersViewController::initWithClassInfo(nullptr);
    members->parseResultWithJson(*accepted, false);
    FUZZ_CHECK(members->memberInfos().size() == (valid ? result.size() : 0));

    for (const auto& element : result) {
        readSignStatistics(element);
        readStudyStatistics(element);
    }
    return 0;
}
