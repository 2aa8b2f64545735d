#pragma once

// The circle strip of the editors: every circle of the user (community/myAllGroups, page 1, page
// size 0) as a sideways row of icons, the chosen one ticked. One choice at a time: a tap ticks
// the circle and unticks the others, a tap on the ticked one clears the choice. The choice is
// remembered in the settings store ({id, publishType}); a circle given when the strip is made is
// remembered at once, and once the circles arrive the remembered one is ticked and announced.
// A failed load leaves the strip empty. The request is cancelled when the strip goes.
#include "api/LumoNetworkRequest.h"

#include "circles/posts/LumoCirclesGroupFlowLayout.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/CollectionView.h"

#include <memory>
#include <vector>

class LumoDiscussGroupInfo;
class LumoCirclesGroupView;

class LumoCirclesGroupViewDelegate {
public:
    virtual ~LumoCirclesGroupViewDelegate() = default;
    // The chosen circle, or none when the choice was cleared.
    virtual void circlesGroupViewWithClick(LumoCirclesGroupView& /*view*/, const std::shared_ptr<LumoDiscussGroupInfo>& /*info*/) {}
    virtual bool answersCirclesGroupViewWithClick() const { return true; }
};

class LumoCirclesGroupView : public kit::View, public kit::CollectionViewDataSource, public kit::CollectionViewDelegate {
public:
    using Circles = std::vector<std::shared_ptr<LumoDiscussGroupInfo>>;

    // Made and loading; a given circle id is remembered with the publish type at once.
    static std::shared_ptr<LumoCirclesGroupView> initWithSize(
        kit::Size size, const foundation::Number& groupId, long long publishType);

    explicit LumoCirclesGroupView(const kit::Rect& frame);
    ~LumoCirclesGroupView() override;

    const Circles& dataSources() const { return dataSources_; }
    const std::shared_ptr<kit::CollectionView>& collectionView();
    std::shared_ptr<LumoCirclesGroupViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesGroupViewDelegate>& delegate) { delegate_ = delegate; }
    const LumoCirclesGroupFlowLayout& flowLayout() const { return flowLayout_; }
    bool hasSelect = false;

    long numberOfItems(kit::CollectionView&, long section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    void didSelectItem(kit::CollectionView& view, const kit::IndexPath& indexPath) override;
    void setFrame(const kit::Rect& frame) override;

    // The circles of a community/myAllGroups answer: one per dictionary of `result`, in order.
    static Circles circlesWithAnswer(const foundation::Json& answer);

    // The remembered choice: {id, publishType}, written and removed in the settings store.
    static void rememberCircle(const foundation::Number& groupId, long long publishType);
    static foundation::Number rememberedCircleId();

private:
    void load();
    void loaded(const foundation::Json& answer);
    void announce(const std::shared_ptr<LumoDiscussGroupInfo>& info);
    std::shared_ptr<LumoCirclesGroupView> self();

    Circles dataSources_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    std::weak_ptr<LumoCirclesGroupViewDelegate> delegate_;
    LumoCirclesGroupFlowLayout flowLayout_;
    LumoNetworkRequest::Transfer transfer_;
};
