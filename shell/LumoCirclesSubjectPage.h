#pragma once

// What the tab bar needs of the circles topic page: its own segmented control (hot, new and
// my-participation topics), whose red points count towards the circles tab's badge. The circles
// feature implements it on its topic page; the tab bar finds such pages among the children of
// the circles module screen (the class registered as kCirclesModuleClassName) in a tab's stack.
#include <memory>

class LumoPlatSegmentedControl;

class LumoCirclesSubjectPage {
public:
    // The registered class name of the circles module screen, the topic pages' container.
    static constexpr const char* kCirclesModuleClassName = "LumoCirclesModuleViewController";

    virtual ~LumoCirclesSubjectPage() = default;
    // The topic page's own segmented control; null while it has none.
    virtual std::shared_ptr<LumoPlatSegmentedControl> subjectSegmentedControl() const = 0;
};
