/*
 * Guards a map of named values with one mutex per object, taken by reads, writes and copies alike.
 * Copying takes over the values, while each object keeps its own mutex.
 */
#include "app/helpers/NSObjectProperty.h"

NSObjectProperty::NSObjectProperty(const NSObjectProperty& other)
{
    std::lock_guard lock(other.mutex_);
    values_ = other.values_;
}

NSObjectProperty& NSObjectProperty::operator=(const NSObjectProperty& other)
{
    // Self-assignment would otherwise lock the same mutex twice.
    if (this == &other)
        return *this;
    // scoped_lock takes both mutexes without deadlock, even when two threads assign a and b to
    // each other.
    std::scoped_lock lock(mutex_, other.mutex_);
    values_ = other.values_;
    return *this;
}

std::any NSObjectProperty::valueForProperty(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    const auto found = values_.find(name);
    return found == values_.end() ? std::any() : found->second;
}

void NSObjectProperty::setValue(std::any value, std::string_view name)
{
    std::lock_guard lock(mutex_);
    if (!value.has_value()) {
        if (const auto found = values_.find(name); found != values_.end())
            values_.erase(found);
        return;
    }
    values_.insert_or_assign(std::string(name), std::move(value));
}
