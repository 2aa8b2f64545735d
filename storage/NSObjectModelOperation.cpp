/*
 * Reads and writes the properties of reflected objects by name, using the property descriptions of
 * their class. A selector looks its property up once and can then be performed on many objects,
 * while the direct calls look it up each time. Two forms of value are in play: selectors and
 * modelWithDictory use the plain get and set, whereas getDic, getResultWithPropertName and
 * setValue use the storage form. An unknown property name is not an error here; it leads to an
 * empty result or no change.
 */
#include "storage/NSObjectModelOperation.h"

#include "storage/ModelLayout.h"

#include <cctype>

namespace {

// The object is of the class the selector was made for, or derives from it.
bool fits(const foundation::Object& object, const foundation::Class* cls)
{
    // A property description applies to objects of its own class, so both perform methods check
    // this before they touch the object.
    return cls != nullptr && object.isKindOf(*cls);
}

} // namespace

foundation::Value NSObjectModelOperation::GetSelector::perform(const foundation::Object& object) const
{
    // An empty selector, made for an unknown name, ends here as well and gives nothing.
    if (!property_ || !fits(object, cls_))
        return {};
    return property_->get(object);
}

bool NSObjectModelOperation::SetSelector::perform(foundation::Object& object, const foundation::Value& value) const
{
    if (!property_ || !fits(object, cls_))
        return false;
    return property_->set(object, value);
}

NSObjectModelOperation::GetSelector NSObjectModelOperation::createGetSelectorWith(
    const foundation::Object& object, std::string_view propertyName)
{
    GetSelector selector;
    const auto& cls = object.objectClass();
    if (const auto* property = cls.findProperty(propertyName)) {
        selector.name_ = property->name();
        // The selector keeps plain pointers to the class and its property, so both must outlive
        // it.
        selector.cls_ = &cls;
        selector.property_ = property;
    }
    return selector;
}

NSObjectModelOperation::SetSelector NSObjectModelOperation::createSetSEL(
    const foundation::Object& object, std::string_view propertyName)
{
    SetSelector selector;
    const auto& cls = object.objectClass();
    if (const auto* property = cls.findProperty(propertyName)) {
        std::string name = property->name();
        // Builds the setter name from the property name: "lessonId" becomes "setLessonId:". The
        // cast to unsigned char is needed because toupper is undefined for negative char values.
        if (!name.empty())
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        selector.name_ = "set" + name + ":";
        selector.cls_ = &cls;
        selector.property_ = property;
    }
    return selector;
}

std::vector<std::string> NSObjectModelOperation::getAllPropertyName(const foundation::Class& cls)
{
    std::vector<std::string> names;
    for (const auto& property : cls.properties())
        names.push_back(property.name());
    return names;
}

std::vector<std::string> NSObjectModelOperation::getAllPropertyName(const foundation::Object& object)
{
    return getAllPropertyName(object.objectClass());
}

std::map<std::string, std::string> NSObjectModelOperation::getAllPropertyNameAndType(const foundation::Class& cls)
{
    // The map sorts by name, so declaration order is lost; getAllPropertyName keeps the order of
    // the class. Properties without a type name are left out.
    std::map<std::string, std::string> types;
    for (const auto& property : cls.properties())
        if (!property.typeName().empty())
            types.emplace(property.name(), property.typeName());
    return types;
}

std::map<std::string, std::string> NSObjectModelOperation::getAllPropertyNameAndType(const foundation::Object& object)
{
    return getAllPropertyNameAndType(object.objectClass());
}

std::string NSObjectModelOperation::getTypeNameWith(const foundation::Object& object, std::string_view name)
{
    const auto* property = object.objectClass().property(name);
    // An unknown property is looked up with an empty type name and so gives "TEXT", the same
    // answer as for a text property.
    return std::string(storage::columnTypeFor(property ? property->typeName() : std::string()));
}

foundation::Value NSObjectModelOperation::getResultWithPropertName(const foundation::Object& object, std::string_view name)
{
    const auto* property = object.objectClass().findProperty(name);
    return property ? property->storageValue(object) : foundation::Value();
}

foundation::Value::Dictionary NSObjectModelOperation::getDic(const foundation::Object& object)
{
    foundation::Value::Dictionary map;
    for (const auto& property : object.objectClass().properties()) {
        foundation::Value value = property.storageValue(object);
        // A property that holds nothing is entered as an explicit null, so its key is still
        // present in the result.
        map.emplace_back(property.name(), value.isNothing() ? foundation::Value::null() : std::move(value));
    }
    return map;
}

void NSObjectModelOperation::setValue(foundation::Object& object, const foundation::Value& value, std::string_view propertyName)
{
    if (const auto* property = object.objectClass().findProperty(propertyName))
        property->setStoredValue(object, value);
}

std::shared_ptr<foundation::Object> NSObjectModelOperation::modelWithDictory(
    const foundation::Class& cls, const foundation::Value::Dictionary& dictionary)
{
    // A class that cannot create an instance gives a null pointer, which callers must check.
    auto instance = cls.create();
    if (!instance)
        return nullptr;
    for (const auto& [key, value] : dictionary) {
        // Keys that match no property are skipped, so a dictionary may carry extra entries;
        // properties without a key keep what the new instance gave them.
        const auto* property = cls.findProperty(key);
        if (!property)
            continue;
        const auto& type = property->typeName();
        // Among scalar properties only these types are filled from the dictionary. A scalar of
        // type "B", for instance, keeps its initial value even when its key is present; properties
        // that are not scalar are set whatever their type name.
        const bool numeric = type == "i" || type == "q" || type == "Q" || type == "d" || type == "f";
        if (property->isScalar() && !numeric)
            continue;
        property->set(*instance, value);
    }
    return instance;
}
