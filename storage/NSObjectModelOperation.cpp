#include "storage/NSObjectModelOperation.h"

#include "storage/ModelLayout.h"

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
    auto instance = cls.create();
    if (!instance)
        return nullptr;
    for (const auto& [key, value] : dictionary) {
        const auto* property = cls.findProperty(key);
        if (!property)
            continue;
        const auto& type = property->typeName();
        const bool numeric = type == "i" || type == "q" || type == "Q" || type == "d" || type == "f";
        if (property->isScalar() && !numeric)
            continue;
        property->set(*instance, value);
    }
    return instance;
}
