#pragma once

// Guarded list operations, the one way the system indexes lists it did not size itself: server
// lists are often shorter than a screen assumes. A read outside the list gives nothing, a
// removal outside it does nothing, a list made from objects stops at the first missing one,
// and adding a missing object leaves the list as it is. Nothing here fails or throws.
//
// Indexes are signed so that a computed -1 is outside the list rather than a huge position.
// "Missing" means a null pointer, an empty optional or a value that holds nothing.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class NSArraySafe {
public:
    // The element at the index; null outside the list.
    template <class E>
    static const E* objectAtIndex(const std::vector<E>& array, long long index)
    {
        return inside(array.size(), index) ? &array[static_cast<std::size_t>(index)] : nullptr;
    }
    // The object at the index; null outside the list.
    template <class E>
    static std::shared_ptr<E> objectAtIndex(const std::vector<std::shared_ptr<E>>& array, long long index)
    {
        return inside(array.size(), index) ? array[static_cast<std::size_t>(index)] : nullptr;
    }
    // The element of a JSON list; null outside it or when the value is not a list.
    static const foundation::Json* objectAtIndex(const foundation::Json& array, long long index)
    {
        return array.is_array() && inside(array.size(), index) ? &array[static_cast<std::size_t>(index)] : nullptr;
    }

    // Removes the element at the index; true when there was one.
    template <class E>
    static bool removeObjectAtIndex(std::vector<E>& array, long long index)
    {
        if (!inside(array.size(), index))
            return false;
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    static bool removeObjectAtIndex(foundation::Json& array, long long index)
    {
        if (!array.is_array() || !inside(array.size(), index))
            return false;
        array.erase(static_cast<std::size_t>(index));
        return true;
    }

    // A list of the objects before the first missing one.
    template <class E>
    static std::vector<E> initWithObjects(const E* objects, std::size_t count)
    {
        std::vector<E> array;
        for (std::size_t i = 0; objects && i < count && !isMissing(objects[i]); ++i)
            array.push_back(objects[i]);
        return array;
    }
    template <class E>
    static std::vector<E> initWithObjects(std::initializer_list<E> objects)
    {
        return initWithObjects(objects.begin(), objects.size());
    }

    // The list with the object added; the list itself when the object is missing.
    template <class E>
    static std::vector<E> arrayByAddingObject(const std::vector<E>& array, const E& object)
    {
        std::vector<E> result = array;
        if (!isMissing(object))
            result.push_back(object);
        return result;
    }

    template <class T>
    static bool isMissing(const std::shared_ptr<T>& object) { return !object; }
    template <class T>
    static bool isMissing(const std::optional<T>& object) { return !object.has_value(); }
    static bool isMissing(const foundation::Value& object) { return object.isNothing(); }
    template <class T>
    static bool isMissing(const T&) { return false; }

private:
    static bool inside(std::size_t count, long long index)
    {
        return index >= 0 && static_cast<unsigned long long>(index) < count;
    }
};
