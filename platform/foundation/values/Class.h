#pragma once

// What the system knows about a class at run time: its name, its base class, its own properties
// (not the inherited ones) in declaration order, how to make an instance, and whether it can
// be archived. A class is registered by name the first time classOf<T>() is asked for it, so a
// library lists the classes it wants made by name once, at start-up (registerClasses<...>() in
// Reflection.h); the registry then makes them by name. The first class of a name keeps it.
#include "platform/foundation/values/Property.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace foundation {

class Object;

// A field whose server key differs from its name.
struct JsonKey {
    std::string_view property;
    std::string_view key;
};

class Class {
public:
    using Factory = std::shared_ptr<Object> (*)();

    struct Description {
        std::string name;
        const Class* superclass = nullptr;
        Factory factory = nullptr;
        std::vector<Property> properties;
        bool codable = false;
    };

    explicit Class(Description description);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return name_; }
    const Class* superclass() const { return superclass_; }
    // This class or one derived from it ("kind of").
    bool isSubclassOf(const Class& other) const;

    // The properties this class declares itself, in declaration order.
    const std::vector<Property>& properties() const { return properties_; }
    // Own property by name; null when the class itself declares none of that name.
    const Property* property(std::string_view name) const;
    // Own or inherited property by name (the most derived declaration wins).
    const Property* findProperty(std::string_view name) const;
    // Own or inherited property by its JSON key.
    const Property* propertyForJsonKey(std::string_view key) const;
    // Every property, the root class's first.
    std::vector<const Property*> allProperties() const;

    bool canCreate() const { return factory_ != nullptr; }
    // A new instance made with its plain constructor; null when the class cannot be made.
    std::shared_ptr<Object> create() const;
    // Instances can go into keyed archives (the class derives from Coding).
    bool isCodable() const { return codable_; }

    // The registered class of that name; null when none.
    static const Class* named(std::string_view name);
    // Adds a class to the registry (done by classOf<T>()); a name is taken by its first class.
    static void registerClass(const Class& cls);
    static std::vector<const Class*> registeredClasses();

    // The root class ("NSObject") that Object itself has.
    static const Class& root();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, const Property*, Hash, std::equal_to<>>;

    std::string name_;
    const Class* superclass_;
    Factory factory_;
    std::vector<Property> properties_;
    bool codable_;
    Index byName_; // own and inherited, the most derived first
    Index byJsonKey_; // own and inherited
};

} // namespace foundation
