/*
 * Fills the strip and keeps the hasSelect flags, the settings store and the delegate in step. Data
 * comes in once: initWithSize() starts load(), and the answer goes to loaded(), which turns it
 * into circle objects, matches them against the store and redraws. A tap goes through
 * didSelectItem(), which changes the flags, then the store, then tells the delegate, and redraws
 * last. cellForItem() hands the cells the shared circle objects, so a changed flag shows after
 * reloadData().
 */
#include "circles/posts/LumoCirclesGroupView.h"

#include "circles/posts/LumoCirclesSelectedGroupCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

constexpr const char* kRememberedId = "id";
constexpr const char* kRememberedPublishType = "publishType";

} // namespace

std::shared_ptr<LumoCirclesGroupView> LumoCirclesGroupView::initWithSize(
    kit::Size size, const foundation::Number& groupId, long long publishType)
{
    auto view = std::make_shared<LumoCirclesGroupView>(kit::Rect{{0, 0}, size});
    // The list is made here and not in the constructor, because self() needs the shared pointer
    // that make_shared has just finished.
    view->collectionView();
    if (groupId.hasValue())
        rememberCircle(groupId, publishType);
    // Comes after rememberCircle(), since loaded() reads the store to find the circle to tick.
    // With no id given, an earlier remembered choice is used.
    view->load();
    return view;
}

LumoCirclesGroupView::LumoCirclesGroupView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

LumoCirclesGroupView::~LumoCirclesGroupView()
{
    if (transfer_)
        transfer_->cancel();
}

std::shared_ptr<LumoCirclesGroupView> LumoCirclesGroupView::self()
{
    return std::static_pointer_cast<LumoCirclesGroupView>(shared_from_this());
}

const std::shared_ptr<kit::CollectionView>& LumoCirclesGroupView::collectionView()
{
    if (collectionView_)
        return collectionView_;
    collectionView_ = std::make_shared<kit::CollectionView>(bounds(), LumoCirclesGroupFlowLayout::layout());
    collectionView_->setBackgroundColor(graphics::Color::white());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<LumoCirclesSelectedGroupCell>(LumoCirclesSelectedGroupCell::kIdentifier);
    collectionView_->setDataSource(self());
    collectionView_->setDelegate(self());
    flowLayout_.prepareLayout(bounds().width());
    addSubview(collectionView_);
    return collectionView_;
}

void LumoCirclesGroupView::setFrame(const kit::Rect& frame)
{
    kit::View::setFrame(frame);
    if (!collectionView_)
        return;
    collectionView_->setFrame(bounds());
    flowLayout_.prepareLayout(bounds().width());
    collectionView_->invalidateLayout();
}

void LumoCirclesGroupView::rememberCircle(const foundation::Number& groupId, long long publishType)
{
    LumoUserDefaults::setDictionary(
        {{kRememberedId, foundation::Value(groupId)}, {kRememberedPublishType, foundation::Value(foundation::Number(publishType))}},
        LumoUserDefaults::kCirclePostGroup);
}

foundation::Number LumoCirclesGroupView::rememberedCircleId()
{
    const foundation::Value remembered(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kCirclePostGroup));
    return remembered[kRememberedId].numberValue();
}

void LumoCirclesGroupView::load()
{
    // A weak pointer, so a pending request does not keep the view alive; an answer that comes
    // after its end is dropped.
    std::weak_ptr<LumoCirclesGroupView> weak = self();
    transfer_ = LumoCirclesRequestManager::getCirclesAllMyGroupsWithPageNumber(
        1, 0,
        [weak](const foundation::Json& answer) {
            if (auto view = weak.lock())
                view->loaded(answer);
        },
        [](const net::Error&, bool) {});
}

LumoCirclesGroupView::Circles LumoCirclesGroupView::circlesWithAnswer(const foundation::Json& answer)
{
    Circles circles;
    // Entries that are not objects are skipped, so a row counts the circles kept: an object, a
    // number and an object give rows 0 and 1.
    for (const foundation::Json& circle : foundation::JsonReader(answer)["result"].arrayValue())
        if (circle.is_object())
            circles.push_back(LumoDiscussGroupInfo::initWithDictionary(circle));
    return circles;
}

void LumoCirclesGroupView::loaded(const foundation::Json& answer)
{
    for (auto& circle : circlesWithAnswer(answer))
        dataSources_.push_back(std::move(circle));
    const foundation::Number remembered = rememberedCircleId();
    if (remembered.hasValue()) {
        for (const auto& circle : dataSources_) {
            // The ids are compared as integers, and a circle without an id cannot match, not even
            // a remembered 0.
            if (circle->groupId.hasValue() && circle->groupId.integerValue() == remembered.integerValue()) {
                circle->hasSelect = true;
                announce(circle);
            }
        }
    }
    collectionView()->reloadData();
}

void LumoCirclesGroupView::announce(const std::shared_ptr<LumoDiscussGroupInfo>& info)
{
    // The delegate is looked up at the moment of the call, so one set after initWithSize() is
    // reached if it is there before the answer.
    auto owner = delegate();
    if (owner && owner->answersCirclesGroupViewWithClick())
        owner->circlesGroupViewWithClick(*this, info);
}

long LumoCirclesGroupView::numberOfItems(kit::CollectionView&, long) { return static_cast<long>(dataSources_.size()); }

std::shared_ptr<kit::CollectionViewCell> LumoCirclesGroupView::cellForItem(
    kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoCirclesSelectedGroupCell>(
        view.dequeueReusableCell(LumoCirclesSelectedGroupCell::kIdentifier, indexPath));
    // A negative row becomes a huge size_t, so the one comparison below covers both ends of the
    // range.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < dataSources_.size())
        cell->setInfo(dataSources_[row]);
    return cell;
}

void LumoCirclesGroupView::didSelectItem(kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataSources_.size())
        return;
    const auto tapped = dataSources_[row];
    // Flipped before the others are looked at: with A ticked, a tap on B leaves B ticked and A
    // not, while a tap on A leaves neither.
    tapped->hasSelect = !tapped->hasSelect;
    for (const auto& circle : dataSources_)
        if (circle != tapped && circle->groupId.integerValue() != tapped->groupId.integerValue())
            circle->hasSelect = false;
    if (tapped->hasSelect) {
        rememberCircle(tapped->groupId, static_cast<long long>(tapped->publishType));
        announce(tapped);
    } else {
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kCirclePostGroup);
        announce(nullptr);
    }
    view.reloadData();
}
