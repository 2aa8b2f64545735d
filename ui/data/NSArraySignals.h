#pragma once

// A walk over a list as a signal, for work done one element at a time: each subscription sends
// every element with its index, in order, from the main run loop (after the caller's turn),
// and then completes.
//
// Each walk numbers its own elements 0, 1, 2, ...: walks that run at the same time (a second
// subscription before the first one finished) never share or disturb a counter.
#include "platform/foundation/loop/Signal.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class NSArraySignals {
public:
    template <typename T> struct Entry {
        long index = 0;
        T element;
    };

    // Nothing for an empty list.
    template <typename T>
    static std::optional<foundation::Signal<Entry<T>>> signal_traverseArray(std::vector<T> array)
    {
        if (array.empty())
            return std::nullopt;
        using SubscriberPtr = typename foundation::Signal<Entry<T>>::SubscriberPtr;
        auto elements = std::make_shared<const std::vector<T>>(std::move(array));
        return foundation::Signal<Entry<T>>::create([elements](const SubscriberPtr& subscriber) {
                   // The index belongs to this walk alone.
                   long index = 0;
                   for (const T& element : *elements) {
                       if (subscriber->isDisposed())
                           return;
                       subscriber->sendNext(Entry<T>{index++, element});
                   }
                   subscriber->sendCompleted();
               })
            .deliverOnMain();
    }
};
