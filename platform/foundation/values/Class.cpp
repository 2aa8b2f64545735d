/*
 * Builds the run-time description of a class and keeps the process-wide registry that finds
 * classes by name. The constructor merges the base's lookup tables into its own, so later lookups
 * by name or JSON key need no walk up the chain. The registry stores plain pointers behind one
 * mutex, so a registered class must outlive its use there. The kind checks of Object compare these
 * same Class objects.
 */
#include "platform/foundation/values/Class.h"

#include "platform/foundation/values/Object.h"

#include <mutex>

namespace foundation {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, const Class*> byName;
    std::vector<const Class*> inOrder;
};

Registry& registry()
{
    static auto* r = new Registry();
    return *r;
}

} // namespace

// The base must be complete before this runs and must outlive the new class: its tables are copied
// once, and their pointers lead into its properties.
Class::Class(Description description)
    : name_(std::move(description.name)), superclass_(description.superclass), factory_(description.factory),
      properties_(std::move(description.properties)), codable_(description.codable)
{
    // The tables point into properties_, so that vector must not change afterwards. Of two own
    // properties with one name, the first declared stays.
    for (const Property& property : properties_) {
        byName_.emplace(property.name(), &property);
        byJsonKey_.emplace(property.jsonKey(), &property);
    }
    if (superclass_) {
        // emplace keeps the own declaration where a base declares the same name.
        for (const auto& [name, property] : superclass_->byName_)
            byName_.emplace(name, property);
        for (const auto& [key, property] : superclass_->byJsonKey_)
            byJsonKey_.emplace(key, property);
    }
}

bool Class::isSubclassOf(const Class& other) const
{
    // Classes are compared by address, so another Class object with the same name does not match.
    for (const Class* cls = this; cls; cls = cls->superclass_)
        if (cls == &other)
            return true;
    return false;
}

const Property* Class::property(std::string_view name) const
{
    for (const Property& property : properties_)
        if (property.name() == name)
            return &property;
    return nullptr;
}

const Property* Class::findProperty(std::string_view name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Property* Class::propertyForJsonKey(std::string_view key) const
{
    auto it = byJsonKey_.find(key);
    return it == byJsonKey_.end() ? nullptr : it->second;
}

std::vector<const Property*> Class::allProperties() const
{
    // Recursion puts the base's properties first. One that a derived class declares again appears
    // twice.
    std::vector<const Property*> all = superclass_ ? superclass_->allProperties() : std::vector<const Property*>();
    for (const Property& property : properties_)
        all.push_back(&property);
    return all;
}

std::shared_ptr<Object> Class::create() const { return factory_ ? factory_() : nullptr; }

const Class* Class::named(std::string_view name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

void Class::registerClass(const Class& cls)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // A class whose name is taken is left out of the list too, so both containers hold the same
    // classes.
    if (r.byName.emplace(cls.name(), &cls).second)
        r.inOrder.push_back(&cls);
}

std::vector<const Class*> Class::registeredClasses()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.inOrder;
}

const Class& Class::root()
{
    // Initialised once even when threads race, and never destroyed, so the reference stays valid
    // until the process ends.
    static const Class* root = [] {
        const Class* cls = new Class(Description{"NSObject", nullptr, nullptr, {}, false});
        registerClass(*cls);
        return cls;
    }();
    return *root;
}

const Class& Object::objectClass() const { return Class::root(); }

bool Object::isKindOf(const Class& cls) const { return objectClass().isSubclassOf(cls); }

bool Object::isMemberOf(const Class& cls) const { return &objectClass() == &cls; }

} // namespace foundation
