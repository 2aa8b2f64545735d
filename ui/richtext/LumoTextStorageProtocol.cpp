/*
 * Ties a storage to its text run both ways: it wraps itself as an attribute value, and a run's
 * attributes lead back to it.
 */
#include "ui/richtext/LumoTextStorageProtocol.h"

graphics::AttributeValue LumoTextStorageProtocol::runAttributeValue()
{
    // shared_from_this() would throw for an object no shared_ptr holds; the locked weak pointer is
    // just null.
    std::shared_ptr<LumoTextStorageProtocol> self = weak_from_this().lock();
    if (!self)
        return {};
    return graphics::AttributeValue(std::move(self));
}

std::shared_ptr<LumoTextStorageProtocol> LumoTextStorageProtocol::storageOf(const graphics::TextAttributes& attributes)
{
    const graphics::AttributeValue* value = attributes.customValue(LumoTextRunAttributedName);
    return value ? value->object<LumoTextStorageProtocol>() : nullptr;
}
