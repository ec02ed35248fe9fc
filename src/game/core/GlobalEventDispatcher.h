// Typed events by number. Unlike on the event bus, a listener that fails does not stop the others.
#pragma once

#include "engine/core/Callback.h"
#include "game/core/DebugEx.h"

#include <map>

template <class T>
class EventActionList {
public:
    explicit EventActionList(int eventCode) : m_EventCode(eventCode) {}

    void Add(Callback<T> listener) { m_AddCalls.push_back(std::move(listener)); }

    void Call(const T& param) const {
        for (const Callback<T>& listener : std::vector(m_AddCalls)) {
            try {
                listener(param);
            } catch (const std::exception& error) {
                DebugEx::LogErrorFormat("{0} XActionList CallError:{1}", m_EventCode, error.what());
            }
        }
    }

private:
    std::vector<Callback<T>> m_AddCalls;
    int m_EventCode;
};

template <class T>
class GlobalEventDispatcher {
public:
    // False when the code has no list.
    bool DispatchEvent(int eventCode, const T& param) const {
        const auto found = eventDict.find(eventCode);
        if (found == eventDict.end()) return false;
        found->second.Call(param);
        return true;
    }

    std::map<int, EventActionList<T>> eventDict;
};
