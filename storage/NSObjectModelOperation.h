#pragma once

// Reflection as the object store uses it: a class's own property names and type names, the
// column type of a property, a property's value for storage, the name-to-value map of an object,
// setting a property from a stored value, and a new instance filled from a dictionary.
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Object.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NSObjectModelOperation {
public:
    // An accessor of a declared property, found by name as a selector would be. Only the
    // properties the class declares (itself or through its bases) can be reached, so a name from
    // data never runs anything else; an unknown name gives an empty selector. The selector works
    // only on objects of the class it was made for; on any other object it does nothing.
    class GetSelector {
    public:
        GetSelector() = default;
        // The getter's name: the property's name.
        const std::string& name() const { return name_; }
        explicit operator bool() const { return property_ != nullptr; }
        // The property's value; nothing when empty or for an object of another class.
        foundation::Value perform(const foundation::Object& object) const;

    private:
        friend class NSObjectModelOperation;
        std::string name_;
        const foundation::Class* cls_ = nullptr;
        const foundation::Property* property_ = nullptr;
    };
    class SetSelector {
    public:
        SetSelector() = default;
        // The setter's name: "set", the property's name with its first letter in upper case, ":".
        const std::string& name() const { return name_; }
        explicit operator bool() const { return property_ != nullptr; }
        // Sets the property from a value of a fitting kind; false (nothing changed) when empty, for
        // an object of another class, or when the value does not fit.
        bool perform(foundation::Object& object, const foundation::Value& value) const;

    private:
        friend class NSObjectModelOperation;
        std::string name_;
        const foundation::Class* cls_ = nullptr;
        const foundation::Property* property_ = nullptr;
    };
    static GetSelector createGetSelectorWith(const foundation::Object& object, std::string_view propertyName);
    static SetSelector createSetSEL(const foundation::Object& object, std::string_view propertyName);

    // The names of the class's own properties, in declaration order.
    static std::vector<std::string> getAllPropertyName(const foundation::Class& cls);
    static std::vector<std::string> getAllPropertyName(const foundation::Object& object);
    // Property name to type name; properties without a type name are left out.
    static std::map<std::string, std::string> getAllPropertyNameAndType(const foundation::Class& cls);
    static std::map<std::string, std::string> getAllPropertyNameAndType(const foundation::Object& object);
    // The column type of the named own property of the object's class; "TEXT" when there is none.
    static std::string getTypeNameWith(const foundation::Object& object, std::string_view name);
    // The property's value for storage; nothing when the object has no such property.
    static foundation::Value getResultWithPropertName(const foundation::Object& object, std::string_view name);
    // Every own property's value for storage, null where there is none.
    static foundation::Value::Dictionary getDic(const foundation::Object& object);
    // Sets the property from a stored value by the property's type; nothing when there is no such
    // property.
    static void setValue(foundation::Object& object, const foundation::Value& value, std::string_view propertyName);

    // A new instance with every property named by a key set from its value: objects take it as
    // it is, "i", "q", "Q", "d" and "f" its number; other scalar kinds are skipped.
    static std::shared_ptr<foundation::Object> modelWithDictory(
        const foundation::Class& cls, const foundation::Value::Dictionary& dictionary);
    template <class M>
    static std::shared_ptr<M> modelWithDictory(const foundation::Value::Dictionary& dictionary)
    {
        return std::dynamic_pointer_cast<M>(modelWithDictory(foundation::classOf<M>(), dictionary));
    }
};
