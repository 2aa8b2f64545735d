#pragma once

// The topic edit screen: the topic editor in its edit mode ("编辑话题"), filled from a posted
// topic (title, text with its addresses marked, pictures, invitees, courses, anonymity), with
// "完成" in place of "发送". Its send runs the editor's checks, uploads every picture again (a
// posted picture is loaded first) and sends discussGroup/updateSubject with the addresses in the
// pictures' order, the invitees added and removed and the courses; after success it pops,
// posts LumoCirclePostSubjectRefresh and runs callBack. The topic's own circle stays chosen.
#include "circles/posts/LumoCirclesPostSubjectViewController.h"

#include <functional>

class LumoDiscussSubjectInfo;

class LumoCirclesTopicEditViewController : public LumoCirclesPostSubjectViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesTopicEditViewController, "LumoCirclesTopicEditViewController",
        LumoCirclesPostSubjectViewController)
public:
    static constexpr graphics::Color kEditTextColour = graphics::Color::white(0.3349);
    static constexpr graphics::Color kAddressColour = graphics::Color::rgb(84, 133, 209);

    // Made with `subjectInfo` (the topic dictionary) and `enterType`.
    static std::shared_ptr<LumoCirclesTopicEditViewController> initWithArguments(const foundation::Json& arguments);

    std::shared_ptr<LumoDiscussSubjectInfo> subjectInfo;
    std::function<void()> callBack;

    static constexpr unsigned long kDoneItemType = 6;

    void viewDidLoad() override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void doneEditWithItem();
    void upDateSubjectContent();
};
