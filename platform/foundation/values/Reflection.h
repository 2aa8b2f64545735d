#pragma once

// Reflection of model records over Boost.Describe. A record is a struct deriving from Object
// (directly or through another record) with LUMO_OBJECT in its body and its own public fields
// described after it; the base is named in the description, its fields are not repeated:
//
//     struct LumoCreatorInfo : foundation::Object {
//         LUMO_OBJECT(LumoCreatorInfo)
//         foundation::Text avasterURL;
//         foundation::Number Id;
//         long long level = 0;
//         // Server keys that differ from the field names (optional).
//         static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }
//     };
//     BOOST_DESCRIBE_STRUCT(LumoCreatorInfo, (foundation::Object), (avasterURL, Id, level))
//
// classOf<T>() then gives the class (name, base chain, own properties, factory) and registers it
// by name. Field types and their type names:
//   bool "B", char/signed char "c", unsigned char "C", short "s", unsigned short "S", int "i",
//   unsigned "I", long/long long "q", unsigned long/unsigned long long "Q", float "f",
//   double "d"; Text and std::string "NSString"; Number "NSNumber"; JsonList and
//   std::vector<E> "NSArray"; JsonDictionary "NSDictionary"; Bytes "NSData"; Date "NSDate";
//   std::shared_ptr<Image> "UIImage"; std::shared_ptr<R> for a record R, R's class name;
//   Value (a number or a text as sent) "id"; Json (untyped) ""; std::optional<E> as E, absent
//   when empty.
// Another library can add a field type by specialising PropertyTraits (PropertyTraits.h).
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Property.h"
#include "platform/foundation/values/PropertyTraits.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace foundation {

class Coding;

namespace detail {

template <typename T, typename D>
struct MemberAccess {
    using Field = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
    using Traits = PropertyTraits<Field>;

    static Field& field(Object& object) { return static_cast<T&>(object).*D::pointer; }
    static const Field& field(const Object& object) { return static_cast<const T&>(object).*D::pointer; }

    static Value get(const Object& o) { return Traits::get(field(o)); }
    static bool set(Object& o, const Value& v) { return Traits::set(field(o), v); }
    static bool setJson(Object& o, const Json& j) { return Traits::setJson(field(o), j); }
    static bool writeJson(const Object& o, Json& out) { return Traits::writeJson(field(o), out); }
    static bool isNothing(const Object& o) { return Traits::isNothing(field(o)); }
    static bool isNull(const Object& o) { return Traits::isNull(field(o)); }
    static bool replaceNull(Object& o) { return Traits::replaceNull(field(o)); }

    static constexpr Property::Access access{&get, &set, &setJson, &writeJson, &isNothing, &isNull, &replaceNull};
};

template <typename T>
std::string jsonKeyFor(std::string_view property)
{
    if constexpr (requires { T::jsonKeys(); }) {
        for (const JsonKey& key : T::jsonKeys())
            if (key.property == property)
                return std::string(key.key);
    }
    return std::string(property);
}

template <typename T>
const Class* superclassOf()
{
    if constexpr (!std::is_void_v<typename T::LumoObjectBase>) {
        static_assert(std::is_base_of_v<typename T::LumoObjectBase, T>, "the named base is not a base of the class");
        return &classOf<typename T::LumoObjectBase>();
    } else if constexpr (boost::describe::has_describe_bases<T>::value) {
        const Class* found = nullptr;
        boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_any_access>>([&](auto base) {
            using B = typename decltype(base)::type;
            if constexpr (std::is_base_of_v<Object, B>)
                if (!found)
                    found = &classOf<B>();
        });
        if (found)
            return found;
    }
    return &Class::root();
}

template <typename T>
std::vector<Property> propertiesOf()
{
    std::vector<Property> properties;
    if constexpr (boost::describe::has_describe_members<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
            using D = decltype(member);
            using Access = MemberAccess<T, D>;
            properties.emplace_back(D::name, Access::Traits::typeName(), jsonKeyFor<T>(D::name), Access::Traits::kScalar,
                Access::access);
        });
    }
    return properties;
}

// Registers the record classes that fields hold, so archives of nested records decode by name.
template <typename T>
void registerFieldClasses()
{
    if constexpr (boost::describe::has_describe_members<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([](auto member) {
            using Traits = typename MemberAccess<T, decltype(member)>::Traits;
            if constexpr (requires { Traits::registerNestedClasses(); })
                Traits::registerNestedClasses();
        });
    }
}

template <typename T>
const Class& makeClass()
{
    Class::Description description;
    description.name = std::string(T::kLumoClassName);
    description.superclass = superclassOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        description.factory = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
    description.properties = propertiesOf<T>();
    description.codable = std::is_base_of_v<Coding, T>;
    // Classes live for the whole process.
    const Class* cls = new Class(std::move(description));
    Class::registerClass(*cls);
    return *cls;
}

} // namespace detail

template <typename T>
const Class& classOf()
{
    if constexpr (std::is_same_v<T, Object>) {
        return Class::root();
    } else {
        static_assert(std::is_base_of_v<Object, T>, "reflected classes derive from foundation::Object");
        static_assert(std::is_same_v<typename T::LumoObjectSelf, T>, "the class lacks LUMO_OBJECT(...) in its body");
        static const Class& cls = detail::makeClass<T>();
        // After the class exists, so records that hold their own kind do not recurse.
        static std::atomic<bool> fieldsRegistered{false};
        if (!fieldsRegistered.exchange(true))
            detail::registerFieldClasses<T>();
        return cls;
    }
}

// Registers classes by name up front, so they can be made by name before anything else used them:
//     foundation::registerClasses<LumoCreatorInfo, LoginResultInfo>();
template <typename... T>
void registerClasses()
{
    (classOf<T>(), ...);
}

// Reads a property (own or inherited) by name; nothing when the class has no such property.
Value valueForKey(const Object& object, std::string_view name);
// Sets a property (own or inherited) by name; false for an unknown name or a value that cannot fit.
bool setValueForKey(Object& object, std::string_view name, const Value& value);

// The object as T when it is of kind T; null otherwise.
template <typename T>
std::shared_ptr<T> objectCast(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

} // namespace foundation
