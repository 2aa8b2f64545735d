/*
 * Turns an activity's question list into numbered rows, each with a mark worked out from the
 * question's type, state and score. A load passes from queryDataSourceIsLoadMore to
 * parseResultWithJson, which fills paperQuestionInfos_; the row methods index that vector
 * directly. An empty answer takes another path: an alert is shown with this screen as its
 * delegate, and its button pops the screen. A tapped row hands its question record and examInfo to
 * the judge screen. The footer is built before the table is resized, because its height depends on
 * how the tip wraps.
 */
#include "exam/results/AnalysisViewController.h"

#include "exam/results/LumoExamJudgeViewController.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"

#include "api/LumoSharedRequestForExam.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/richtext/LumoArrtibutedLabel.h"
#include "ui/richtext/LumoTextContainer.h"
#include "ui/richtext/LumoViewStorage.h"
#include "ui/richtext/NSMutableAttributedStringCoreText.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

const bool analysisViewControllerRegistered = (foundation::registerClasses<AnalysisViewController>(), true);

const graphics::Color kAnalysisRowTextColor = graphics::Color::rgb(51, 51, 51);
const graphics::Color kAnalysisBadgeColor = graphics::Color::rgb(103, 205, 58);
const graphics::Color kAnalysisFooterColor = graphics::Color::rgb(245, 245, 245);
const graphics::Color kAnalysisFooterTitleColor = graphics::Color::rgb(251, 126, 26);
const graphics::Color kAnalysisTipTitleColor = graphics::Color::rgb(249, 72, 37);
constexpr const char* kAnalysisTipTitle = "温馨提示:";
// The tip's text before and after the picture of the awaiting mark.
constexpr const char* kAnalysisTipLead = "需要管理员评分后才能看到分数， ";
constexpr const char* kAnalysisTipTail = "表示“暂未评卷，评卷后将显示分数";

std::string analysisText(std::string_view key) { return LumoLocalizedString::localized(key); }

// Tells a score of zero from a score that is absent. Missing values and empty text are not zero,
// while the number 0 and the text "0" both are.
bool analysisIsZero(const foundation::Value& value)
{
    if (value.isEmptyValue())
        return false;
    // Text is tested for emptiness before its numeric value is used, so an empty string does not
    // count as a score of 0.
    if (const std::string* text = value.text())
        return !text->empty() && value.doubleValue() == 0;
    return value.doubleValue() == 0;
}

} // namespace

AnalysisViewController::~AnalysisViewController()
{
    if (transfer_)
        transfer_->cancel();
}

std::shared_ptr<AnalysisViewController> AnalysisViewController::screenSelf()
{
    // The cast starts from the kit::ViewController base, named explicitly. It works only while a
    // shared_ptr owns the screen, so neither the constructor nor the destructor may call it.
    return std::static_pointer_cast<AnalysisViewController>(kit::ViewController::shared_from_this());
}

// Chooses the mark from the record alone, without touching the screen. Kinds of question not
// listed in the switch, and written answers in another state, keep the default mark of kind None.
AnalysisViewController::Mark AnalysisViewController::markFor(const ExamQuestionInfo& question)
{
    Mark mark;
    switch (question.type) {
    case ExamQuestionInfo::kSingle:
    case ExamQuestionInfo::kMultiple:
    case ExamQuestionInfo::kJudge:
    case ExamQuestionInfo::kFillIn:
        mark.kind = Mark::Kind::Picture;
        // Only a score of zero is shown as wrong. A score of 0 gives the wrong picture, a score of
        // 2 the right one, and a question without a score also gets the right one.
        mark.text = analysisIsZero(question.userScore) ? kWrongImageName : kRightImageName;
        break;
    case ExamQuestionInfo::kWritten:
    case ExamQuestionInfo::kSubjective:
        // Written answers go by eqrState, not by the score: 1 shows the awaiting picture, 2 shows
        // the points. With state 2 and a score of 7 the badge reads "7"; without a state the row
        // has no mark.
        if (question.eqrState.isEmptyValue())
            break;
        if (question.eqrState.intValue() == 1) {
            mark.kind = Mark::Kind::Picture;
            mark.text = kAwaitingImageName;
        } else if (question.eqrState.intValue() == 2) {
            mark.kind = Mark::Kind::Badge;
            mark.text = question.userScore.stringValue();
        }
        break;
    default:
        break;
    }
    return mark;
}

void AnalysisViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    setTitle(analysisText("答案分析"));
    const double width = kit::Screen::main().size().width;
    footerView_ = createFooterView(width);
    // The table shrinks first, and the footer is then placed at its new bottom edge. A table 603
    // points high with a footer of 50 becomes 553. In the opposite order the footer would start
    // where the full-height table ended.
    UIViewFrame::setHeight(*tableView(), UIViewFrame::height(*tableView()) - UIViewFrame::height(*footerView_));
    UIViewFrame::setOrigin(*footerView_, {0, UIViewFrame::bottom(*tableView())});
    view()->addSubview(footerView_);
}

std::shared_ptr<kit::View> AnalysisViewController::createFooterView(double width)
{
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    footer->setBackgroundColor(kAnalysisFooterColor);

    auto title = std::make_shared<kit::Label>();
    title->setFont(graphics::Font::system(13));
    title->setTextColor(kAnalysisFooterTitleColor);
    title->setText(analysisText("问答题"));
    // The title is sized to its text first because the tip's left edge is taken from its right
    // edge.
    title->sizeToFit();
    UIViewFrame::setOrigin(*title, {15, 0});
    footer->addSubview(title);

    const double x = UIViewFrame::right(*title) + 20;
    // The tip gets what is left of the width, less 10 points at the right, in whole points. With a
    // title 39 points wide, x is 15 + 39 + 20 = 74, and a footer of 375 leaves 291.
    const double tipWidth = std::floor(width - 10 - x);
    auto container = std::make_shared<LumoTextContainer>();
    container->setFont(std::make_shared<const graphics::Font>(graphics::Font::system(13)));
    container->setTextColor(kAnalysisRowTextColor);
    container->setNumberOfLines(0);
    const std::string title1 = analysisText(kAnalysisTipTitle);
    container->setText(title1 + analysisText(kAnalysisTipLead));
    // The range is counted in UTF-16 units, not bytes: the untranslated title has 5 units but 13
    // bytes in UTF-8. Measuring the localized string keeps the colour on the title alone in any
    // language.
    if (auto* string = container->attString())
        NSMutableAttributedStringCoreText::addAttributeTextColor(
            *string, kAnalysisTipTitleColor, {0, foundation::utf16Length(title1)});
    // The picture of the awaiting mark stands in the text, just before the word it explains.
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kTipPictureSide, kTipPictureSide});
    picture->setImage(LumoBundleImage::named(kAwaitingImageName));
    picture->setAccessibilityIdentifier(std::string(kAwaitingImageName));
    auto storage = std::make_shared<LumoViewStorage>();
    // The view is put into a text storage so that it is laid out as part of the line and moves
    // with the words when they wrap.
    storage->setView(picture);
    container->appendTextStorage(storage);
    // The picture stands at its own size: its run holds no character spacing.
    if (auto* string = container->attString())
        string->removeAttribute(graphics::AttributeKey::Kern, storage->realRange());
    container->appendText(analysisText(kAnalysisTipTail));
    // Layout comes after the last piece of text is appended, and the height read next is the
    // result of this call.
    container->createTextContainerWithTextWidth(tipWidth);

    // The text is laid out at its own height and drawn from the label's bottom: the label takes
    // that height, centred in the footer, and the footer grows when the lines need more room.
    const double textHeight = container->textHeight();
    // Text 32 points high needs 32 + 16 = 48, so the footer stays at 50. Text of 48 points needs
    // 64, and the tip then starts at y = 8.
    const double height = std::max(kFooterHeight, textHeight + 2 * kTipMargin);
    UIViewFrame::setHeight(*footer, height);
    UIViewFrame::setY(*title, (height - UIViewFrame::height(*title)) / 2);
    tipLabel_ = std::make_shared<LumoArrtibutedLabel>(kit::Rect{x, (height - textHeight) / 2, tipWidth, textHeight});
    tipLabel_->setBackgroundColor(graphics::Color::clear());
    tipLabel_->setTextContainer(container);
    footer->addSubview(tipLabel_);
    return footer;
}

// --- Loading ----------------------------------------------------------------------------------

void AnalysisViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (activityId.isEmptyValue() || activityId.stringValue().empty()) {
        // Nothing to show: the load ends without a request or a message.
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    // A new load replaces the one still running, so an older answer cannot add its rows as well.
    if (transfer_)
        transfer_->cancel();
    const std::weak_ptr<AnalysisViewController> weak = screenSelf();
    // Both callbacks hold the screen weakly through bindWeak, so a pending request does not keep
    // it alive. The captured this is used only while the screen still exists.
    transfer_ = LumoSharedRequestForExam::GetExamPaperQuestionInfosWithActicityId(activityId,
        foundation::bindWeak(weak,
            [this, isLoadMore](const foundation::Json& answer) { successResultWithJson(answer, isLoadMore); }),
        foundation::bindWeak(weak, [this, isLoadMore](const net::Error&, bool) { failureResultIsLoadMore(isLoadMore); }));
}

void AnalysisViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A first load starts from an empty list; a further load keeps the rows it already has.
    if (!isLoadMore)
        paperQuestionInfos_.clear();
    const foundation::Json* result = json.is_object() && json.contains("result") ? &json["result"] : nullptr;
    // A missing key, a result that is not an array and an empty array are treated alike: the user
    // sees the alert and the load is finished with a count of zero.
    if (!result || !result->is_array() || result->empty()) {
        // This shared_ptr shares ownership with the screen but points at its AlertDelegate base,
        // which is the type the alert expects.
        LumoCommonMethod::showAlertViewWithTitle(kEmptyTitle, kEmptyMessage,
            std::shared_ptr<kit::AlertDelegate>(screenSelf(), static_cast<kit::AlertDelegate*>(this)), kEmptyButton);
        dealWithDataSource(std::size_t{0}, isLoadMore);
        return;
    }
    long index = 0;
    for (const auto& element : *result) {
        // Counted before the null check, so the number is the element's place in the service's
        // list, skipped elements included.
        ++index;
        auto entry = ExamPaperQuestionInfo::initWithDictionary(element);
        if (!entry)
            continue;
        // The number is written into the record itself: the third element's content "abc" becomes
        // "3、abc". The judge screen receives this same record. The prefix is added once, as each
        // record is created here.
        if (entry->examQuestionInfo)
            entry->examQuestionInfo->content =
                foundation::Text(std::to_string(index) + "、" + entry->examQuestionInfo->content.str());
        paperQuestionInfos_.push_back(std::move(entry));
    }
    dealWithDataSource(*result, isLoadMore);
}

void AnalysisViewController::alertClickedButton(kit::AlertController&, long index)
{
    // The alert itself is not needed, and the index is passed on without being used: whichever
    // button is pressed, the screen is left.
    alertViewClickedButtonAtIndex(index);
}

void AnalysisViewController::alertViewClickedButtonAtIndex(long)
{
    // Popping can release the navigation stack's hold on this screen, so a local reference keeps
    // it alive until the method returns.
    const auto keep = screenSelf();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// --- Rows -------------------------------------------------------------------------------------

long AnalysisViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(paperQuestionInfos_.size());
}

std::optional<double> AnalysisViewController::heightForRow(kit::TableView&, const kit::IndexPath&) { return kRowHeight; }

std::shared_ptr<kit::TableViewCell> AnalysisViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A negative row becomes a very large unsigned number, so the one comparison below rejects it
    // as well as a row past the end.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= paperQuestionInfos_.size())
        return cell;
    const auto& question = paperQuestionInfos_[row]->examQuestionInfo;
    cell->textLabel()->setTextColor(kAnalysisRowTextColor);
    // Rows count from 1: row 0 with the name "abc" reads "1.abc". An entry without a question
    // still keeps its row, showing just the number and no mark.
    cell->textLabel()->setText(std::to_string(indexPath.row + 1) + "." + (question ? question->name.str() : ""));

    // The line fills the last half point of the row, from 49.5 to 50, so it depends on
    // heightForRow returning kRowHeight.
    auto line = std::make_shared<kit::ImageView>(kit::Rect{0, kRowHeight - 0.5, width, 0.5});
    line->setImage(LumoBundleImage::named(kLineImageName));
    cell->contentView()->addSubview(line);

    const Mark mark = question ? markFor(*question) : Mark{};
    if (mark.kind == Mark::Kind::Picture) {
        auto picture = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kMarkSide, kMarkSide});
        picture->setImage(LumoBundleImage::named(mark.text));
        // The picture's name doubles as its identifier, which lets the kind of mark be read from
        // the view.
        picture->setAccessibilityIdentifier(mark.text);
        cell->setAccessoryView(picture);
    } else if (mark.kind == Mark::Kind::Badge) {
        auto badge = std::make_shared<kit::Label>(kit::Rect{0, 0, kMarkSide, kMarkSide});
        badge->setBackgroundColor(kAnalysisBadgeColor);
        // Half the side of 20 as radius makes the square label a circle; the clipping makes its
        // background follow that shape.
        badge->layer().setCornerRadius(kMarkSide / 2);
        badge->setClipsToBounds(true);
        badge->setTextColor(graphics::Color::white());
        badge->setFont(graphics::Font::system(11));
        badge->setTextAlignment(kit::TextAlignment::Center);
        badge->setText(mark.text);
        badge->setAccessibilityIdentifier(std::string(kBadgeIdentifier));
        cell->setAccessoryView(badge);
    }
    return cell;
}

void AnalysisViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= paperQuestionInfos_.size())
        return;
    // The judge screen gets its inputs before the push. Its question may be null, since a row can
    // exist for an entry without one.
    auto judge = std::make_shared<LumoExamJudgeViewController>();
    judge->examInfo = examInfo;
    judge->questionInfo = paperQuestionInfos_[row]->examQuestionInfo;
    if (auto* navigation = navigationController())
        navigation->pushViewController(judge, true);
}
