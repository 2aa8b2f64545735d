// Circle answers as the network core reads them: every element of a list `result` (or a
// dictionary `result` itself) becomes a circle, a category, a topic, a class question, circle
// comments, the case records and a class question, and a circle's join row measures it; the whole answer also goes
// through the member picker's parse step as colleagues, and through the parse steps of the circle
// lists (my circles, all circles, a category's circles, a circle's topics from `result2`), of
// the topic lists (hottest, newest, mine), of the case list, of a class's question board and of
// the combined circle search (circles under "resultxxxx", topics under `result`).
//
// Holds: no field of a record holds a JSON null; a topic always has its category and author and
// lists without holes, and its codes stay in their tables; a participation entry always has its
// three comments; a discussion comment's chain stays within the nesting limit; the picker leaves
// out the signed-in user and files every other colleague once, under "#" or a letter A to Z, with
// the letters in order; a list never holds more rows than its answer has elements, and a join
// row's height is a finite positive number.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "app/session/LoginResultInfo.h"
#include "app/session/LumoCreatorInfo.h"
#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"
#include "circles/groups/circles/LumoCirclesAllCirclesListViewController.h"
#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"
#include "circles/groups/circles/LumoCirclesJionGroupViewController.h"
#include "circles/groups/circles/LumoCirclesOfJoinCell.h"
#include "circles/groups/circles/LumoCirclesSearchDataCell.h"
#include "circles/groups/circles/LumoCirclesSearchResultViewController.h"
#include "circles/groups/circles/LumoCirclesViewController.h"
#include "circles/groups/topics/LumoCirclesHotSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesMyCommentSubjectsViewController.h"
#include "circles/groups/topics/LumoCirclesNewSubjectsListViewController.h"
#include "foundations/circles/LumoCategoryInfo.h"
#include "foundations/circles/LumoCirclesFriendViewController.h"
#include "foundations/circles/LumoCirclesMyJoinInfo.h"
#include "foundations/circles/LumoCirclesTopicInfo.h"
#include "foundations/circles/LumoDiscussCaseInfo.h"
#include "foundations/circles/LumoDiscussCaseWinnerInfo.h"
#include "foundations/circles/LumoDiscussCommentAndContextInfo.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "foundations/circles/LumoDiscussWinnerAndCommentInfo.h"
#include "training/LumoManageClassInterlocutionInfo.h"
#include "training/LumoManageClassInterlocutionViewController.h"

#include "platform/foundation/values/Nesting.h"

#include <algorithm>
#include <cmath>

namespace {

void readTopic(const LumoDiscussSubjectInfo& topic)
{
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(topic));
    FUZZ_CHECK(topic.category && topic.user);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*topic.category));
    for (const auto& user : topic.inviteeUsers)
        FUZZ_CHECK(user != nullptr);
    for (const auto& course : topic.attachCourses)
        FUZZ_CHECK(course != nullptr);
    FUZZ_CHECK(topic.circlesType >= 0 && topic.circlesType <= LumoDiscussSubjectInfo::kTypeVote);
    FUZZ_CHECK(topic.publishType >= 0 && topic.publishType <= 3);
    FUZZ_CHECK(topic.praiseInfos.empty());
}

void readComment(const LumoDiscussCommentInfo& comment)
{
    int length = 0;
    for (const auto* c = &comment; c; c = c->followComments.get()) {
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*c));
        FUZZ_CHECK(c->followedUser != nullptr);
        ++length;
    }
    FUZZ_CHECK(length <= foundation::kMaxNestingDepth + 1);
}

void readElement(const foundation::Json& element)
{
    const LumoDiscussGroupInfo circle(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(circle));
    FUZZ_CHECK(circle.groupType <= 2 && circle.publishType <= 3);
    FUZZ_CHECK(!circle.hasSelect);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(LumoCategoryInfo(element)));

    readTopic(LumoDiscussSubjectInfo(element));

    const LumoCirclesTopicInfo question(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(question));
    FUZZ_CHECK(question.pblisher != nullptr);

    readComment(LumoDiscussCommentInfo(element));
    const LumoDiscussCommentAndContextInfo context(element);
    if (context.subject)
        readTopic(*context.subject);
    for (const auto* comment : {context.comment.get(), context.followingComment.get(), context.followedComment.get()})
        if (comment)
            readComment(*comment);
    const LumoCirclesMyJoinInfo entry(element);
    FUZZ_CHECK(entry.comment && entry.relComment && entry.relSubject);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*entry.comment));

    const LumoDiscussCaseInfo discussCase(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(discussCase));
    const LumoDiscussCaseWinnerInfo winner(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(winner));
    if (winner.comment)
        readComment(*winner.comment);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(LumoDiscussWinnerAndCommentInfo(element)));

    const LumoManageClassInterlocutionInfo classQuestion(element);
    if (classQuestion.user)
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*classQuestion.user));

    const double height = LumoCirclesOfJoinCell::getCellHeightWithInfo(circle);
    FUZZ_CHECK(std::isfinite(height) && height > 0);
}

// The number of elements of a list under the key (0 when it is not a list).
std::size_t listSize(const foundation::Json& answer, const char* key)
{
    const auto it = answer.find(key);
    return it != answer.end() && it->is_array() ? it->size() : 0;
}

// The circle and topic lists' parse steps, before any view is loaded.
void readLists(const foundation::Json& answer)
{
    const std::size_t results = listSize(answer, "result");
    const auto mine = std::make_shared<LumoCirclesViewController>();
    mine->parseResultWithJson(answer, false);
    FUZZ_CHECK(mine->rows().size() <= results);
    const auto all = std::make_shared<LumoCirclesAllCirclesListViewController>();
    all->parseResultWithJson(answer, false);
    FUZZ_CHECK(all->rows().size() <= results);
    std::make_shared<LumoCirclesJionGroupViewController>()->parseResultWithJson(answer, false);
    std::make_shared<LumoCirclesGroupBaseViewController>()->parseResultWithJson(answer, false);

    const auto hot = std::make_shared<LumoCirclesHotSubjectsListViewController>();
    hot->parseResultWithJson(answer, false);
    FUZZ_CHECK(hot->topicCount() <= results);
    const auto newest = std::make_shared<LumoCirclesNewSubjectsListViewController>();
    newest->parseResultWithJson(answer, false);
    newest->parseResultWithJson(answer, true);
    FUZZ_CHECK(newest->topicCount() <= 2 * results);
    const auto minePosts = std::make_shared<LumoCirclesMyCommentSubjectsViewController>();
    minePosts->parseResultWithJson(answer, false);
    FUZZ_CHECK(minePosts->topicCount() <= results);

    const auto cases = std::make_shared<LumoCirclesMoreCasesViewController>();
    cases->parseResultWithJson(answer, false);
    FUZZ_CHECK(cases->caseDictionaries().size() <= results);
    const auto board = std::make_shared<LumoManageClassInterlocutionViewController>();
    board->parseResultWithJson(answer, false);
    FUZZ_CHECK(board->circlesTopicInfos().size() <= results);

    // The combined search: circles from "resultxxxx", topics from `result`, each row measurable.
    const auto search = std::make_shared<LumoCirclesSearchResultViewController>();
    search->parseResultWithJson(answer, false);
    FUZZ_CHECK(search->circles().size() <= listSize(answer, LumoCirclesSearchResultViewController::kCirclesKey));
    FUZZ_CHECK(search->topics().size() <= results);
    for (const auto& topic : search->topics()) {
        const double height = LumoCirclesSearchDataCell::cellHeightWithInfo(*topic);
        FUZZ_CHECK(std::isfinite(height) && height >= LumoCirclesSearchDataCell::kExtraHeight);
    }
}

void readColleagues(const foundation::Json& answer)
{
    LoginResultInfo::sharedLoginResult()->userId = 7;
    const auto picker = std::make_shared<LumoCirclesFriendViewController>();
    picker->parseResultWithJson(answer, false);
    const auto members = picker->loadedMembers();
    std::size_t filed = 0;
    for (const auto& member : members) {
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*member));
        FUZZ_CHECK(member->userId.integerValue() != 7);
    }
    const auto& letters = picker->indexArray();
    FUZZ_CHECK(std::is_sorted(letters.begin(), letters.end()));
    FUZZ_CHECK(letters.size() == picker->peopleDict().size());
    for (const auto& letter : letters) {
        FUZZ_CHECK(letter == "#" || (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z'));
        const auto it = picker->peopleDict().find(letter);
        FUZZ_CHECK(it != picker->peopleDict().end());
        filed += it->second.size();
    }
    FUZZ_CHECK(filed == members.size());
    FUZZ_CHECK(picker->intSelectCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    fuzzsupport::forEachResult(*accepted, readElement);
    readColleagues(*accepted);
    readLists(*accepted);
    fuzzsupport::settle();
    return 0;
}
