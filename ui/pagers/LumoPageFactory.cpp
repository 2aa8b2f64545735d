/*
 * Turns class names from configuration into screens and gives later access to what those screens
 * offer. Creation and parameter setting both go through the class registry, while dynamic casts
 * find out whether a page supports a given feature. Containers make a page first, then pass it to
 * setParams; a page that does not fit yields null, zero or false.
 */
#include "ui/pagers/LumoPageFactory.h"

#include "ui/lists/LumoTableViewPage.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Property.h"

std::shared_ptr<kit::ViewController> LumoPageFactory::screenWithClassName(std::string_view className)
{
    const foundation::Class* cls = foundation::Class::named(className);
    if (!cls || !cls->canCreate())
        return nullptr;
    // The registry also holds classes that are not screens; for those the cast gives null and the
    // new object is released.
    return std::dynamic_pointer_cast<kit::ViewController>(cls->create());
}

std::shared_ptr<kit::ViewController> LumoPageFactory::screenWithPageConfig(const foundation::Json& config)
{
    const foundation::JsonReader record(config);
    // Name and PageCode only decide whether a page is made; neither is passed on to it.
    if (record["Name"].isNothing() || record["PageCode"].isNothing())
        return nullptr;
    return screenWithClassName(record["ClassName"].stringValue());
}

foundation::Json LumoPageFactory::pageConfig(std::string className, std::string name, std::string pageCode)
{
    return {{"ClassName", std::move(className)}, {"Name", std::move(name)}, {"PageCode", std::move(pageCode)}};
}

int LumoPageFactory::setParams(kit::ViewController& page, const foundation::Json& params)
{
    auto* object = dynamic_cast<foundation::Object*>(&page);
    if (!object || !params.is_object())
        return 0;
    const foundation::Class& cls = object->objectClass();
    int set = 0;
    // Entries are independent, with no rollback: of three keys, one unknown and one with an
    // unsuitable value, the third is still set and the result is 1.
    for (const auto& [key, value] : params.items()) {
        const foundation::Property* property = cls.findProperty(key);
        if (property && property->setJson(*object, value))
            ++set;
    }
    return set;
}

bool LumoPageFactory::isKindOfClassNamed(const kit::ViewController& page, std::string_view className)
{
    const auto* object = dynamic_cast<const foundation::Object*>(&page);
    const foundation::Class* cls = foundation::Class::named(className);
    return object && cls && object->isKindOf(*cls);
}

kit::TableView* LumoPageFactory::tableViewOf(const kit::ViewController& page)
{
    const auto* owner = dynamic_cast<const LumoTableViewPage*>(&page);
    return owner ? owner->pageTableView() : nullptr;
}
