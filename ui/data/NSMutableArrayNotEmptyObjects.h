#pragma once

// Filtered copies of lists from the service: the collections that hold something, and the
// elements that are neither the empty text nor null. The list itself is left as it is.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <cstddef>
#include <vector>

class NSMutableArrayNotEmptyObjects {
public:
    // The elements whose count is not 0, in order (null counts 0, a text or number 1).
    static foundation::Json getNotEmptyObjects(const foundation::Json& array);
    template <class C>
    static std::vector<C> getNotEmptyObjects(const std::vector<C>& array)
    {
        std::vector<C> result;
        for (const C& element : array)
            if (element.size() != 0)
                result.push_back(element);
        return result;
    }
    static std::size_t getNotEmptyObjectsCount(const foundation::Json& array);
    template <class C>
    static std::size_t getNotEmptyObjectsCount(const std::vector<C>& array)
    {
        return getNotEmptyObjects(array).size();
    }

    // The elements that are neither "" nor null (nor nothing).
    static foundation::Json getObjects(const foundation::Json& array);
    static foundation::Value::Array getObjects(const foundation::Value::Array& array);
};
