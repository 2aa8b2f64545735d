#pragma once

// The root of the system's reflected classes (model records, and any class that wants creation by
// name). An object knows its class (objectClass()), which gives its name, its base-class chain and
// its own properties; "kind of" and "exactly of" tests go through it.
//
// A class opts in with LUMO_OBJECT in its body (and usually BOOST_DESCRIBE_STRUCT after it to
// describe its fields, see Reflection.h):
//
//     struct LumoCreatorInfo : foundation::Object {
//         LUMO_OBJECT(LumoCreatorInfo)
//         foundation::Text avasterURL;
//         foundation::Number Id;
//     };
//     BOOST_DESCRIBE_STRUCT(LumoCreatorInfo, (foundation::Object), (avasterURL, Id))
#include <string_view>

namespace foundation {

class Class;

template <typename T>
const Class& classOf();

class Object {
public:
    virtual ~Object() = default;

    // The class of the object itself (the most derived one that used LUMO_OBJECT).
    virtual const Class& objectClass() const;

    // The object's class is the given class or derives from it.
    bool isKindOf(const Class& cls) const;
    // The object's class is exactly the given class.
    bool isMemberOf(const Class& cls) const;
    template <typename T>
    bool isKindOf() const
    {
        return isKindOf(classOf<T>());
    }
    template <typename T>
    bool isMemberOf() const
    {
        return isMemberOf(classOf<T>());
    }

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

} // namespace foundation

// Names the class after the type (LUMO_OBJECT(LumoCreatorInfo) is "LumoCreatorInfo"). The base
// class comes from the type's Boost.Describe description (Object when it has none).
#define LUMO_OBJECT(Type) LUMO_OBJECT_DETAIL(Type, #Type, void)

// Names the class explicitly (for classes in a namespace whose registered name differs).
#define LUMO_OBJECT_NAMED(Type, Name) LUMO_OBJECT_DETAIL(Type, Name, void)

// Names the base class for classes without a description (screens, views), so "kind of" tests
// see the chain.
#define LUMO_OBJECT_WITH_BASE(Type, Name, Base) LUMO_OBJECT_DETAIL(Type, Name, Base)

#define LUMO_OBJECT_DETAIL(Type, Name, Base)                                                                           \
public:                                                                                                                \
    using LumoObjectSelf = Type;                                                                                       \
    using LumoObjectBase = Base;                                                                                       \
    static constexpr std::string_view kLumoClassName = Name;                                                           \
    const ::foundation::Class& objectClass() const override { return ::foundation::classOf<Type>(); }
