/*
 * Lays a content out as the ordered sections of its page. The content's kind picks the branch, and
 * two local helpers build the sections, one for a course and one for questions. Sections share the
 * content's row records rather than copying them, so a change to a record shows in both.
 */
#include "adventure/records/LumoAdvantureContentSectionInfo.h"

namespace {

std::shared_ptr<LumoAdvantureContentSectionInfo> lumoContentSectionOfCourse(
    const std::shared_ptr<LumoCourseDetailsInfo>& course)
{
    auto section = std::make_shared<LumoAdvantureContentSectionInfo>();
    section->contentType = LumoAdvantureContentInfo::kCourse;
    section->rowInfos.push_back(course);
    return section;
}

std::shared_ptr<LumoAdvantureContentSectionInfo> lumoContentSectionOfQuestions(
    unsigned long kind, const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& questions)
{
    // Cells, answers and start time keep their defaults here; only the kind and the rows are set.
    auto section = std::make_shared<LumoAdvantureContentSectionInfo>();
    section->contentType = kind;
    section->rowInfos.assign(questions.begin(), questions.end());
    return section;
}

} // namespace

std::vector<std::shared_ptr<LumoAdvantureContentSectionInfo>> LumoAdvantureContentSectionInfo::sectionInfosOfContent(
    const LumoAdvantureContentInfo& content)
{
    std::vector<std::shared_ptr<LumoAdvantureContentSectionInfo>> sections;
    if (content.contentType == LumoAdvantureContentInfo::kCourse) {
        // The pointer is a public field and may have been cleared, so a default course stands in
        // and the section still has its one row.
        sections.push_back(lumoContentSectionOfCourse(
            content.courseDetailsInfo ? content.courseDetailsInfo : std::make_shared<LumoCourseDetailsInfo>()));
    } else if (LumoAdvantureContentInfo::isQuestionContent(content.contentType)) {
        // No check for emptiness here: a question content without questions still gives one
        // section, with no rows, unlike a package item.
        sections.push_back(lumoContentSectionOfQuestions(content.contentType, content.examPaperQuestionInfos));
    } else if (content.contentType == LumoAdvantureContentInfo::kPackage) {
        for (const auto& item : content.contentPackageInfos) {
            if (!item)
                continue;
            // The course goes in before the questions, and an item can add none, one or two
            // sections: a course with an id plus three questions gives a course section of one
            // row, then a question section of three.
            if (item->courseDetailsInfo && item->courseDetailsInfo->courseId.hasValue())
                sections.push_back(lumoContentSectionOfCourse(item->courseDetailsInfo));
            if (!item->examPaperQuestionInfos.empty())
                sections.push_back(lumoContentSectionOfQuestions(
                    LumoAdvantureContentInfo::kPackageQuestionKind, item->examPaperQuestionInfos));
        }
    }
    return sections;
}
