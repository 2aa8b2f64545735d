#pragma once

// One section of a comment table: its kind, header title, rows and the titles of the header's
// order switch. Made by the comment list screens; a section without rows shows no header.
#include "platform/foundation/values/Reflection.h"

#include <memory>
#include <string>
#include <vector>

class LumoBaseCommentSectionInfo {
public:
    enum SectionType : unsigned long { None = 0, Comments = 1, WinningComments = 2, RelatedItems = 3 };
    using Rows = std::vector<std::shared_ptr<foundation::Object>>;

    // 1 comments, 2 winning comments, 3 related courses or materials; any other value is empty.
    unsigned long sectionType = None;
    std::string title;
    // Shared, so that a section can show the screen's own list.
    std::shared_ptr<Rows> dataSources = std::make_shared<Rows>();
    std::vector<std::string> segmentedViewTitles;
    // 0 hottest, 1 newest.
    long segmentedViewIndex = 0;
};
