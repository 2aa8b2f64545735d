#pragma once

// The start-up registration of the task screens: the task page and its two lists by class name
// (the code-to-screen registry and the page container make them so), and the maker of the task
// detail list, which takes {"taskId"} as push routing sends it. A program that links the task
// library whole has it at start-up; one that does not can ask for it here, which also brings
// the registration into the program. The feedback and form task screens are made by class name
// too, from {"itemById", "taskId"} and, for a form, "objId", as the item launcher opens them.
class LumoTaskStartup {
public:
    static constexpr const char* kTaskDetailClassName = "TaskDetailListViewController";

    // True once the screens are registered.
    static bool registered();
};
