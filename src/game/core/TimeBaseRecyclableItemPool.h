// Clones of an effect that nobody gives back: each is reused once it has had the time to play.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/TimeU.h"

#include <deque>

template <class T>
class TimeBaseRecyclableItemPool {
public:
    TimeBaseRecyclableItemPool(int expiredTimeMs, Ref<T> original)
        : m_expiredTime(expiredTimeMs), m_template(original) {}

    Ref<T> GetItem() {
        Ref<T> item;
        if (!m_queue.empty() && TimeU::Now() - m_queue.front().Time >= m_expiredTime) {
            item = m_queue.front().Target;
            m_queue.pop_front();
        }
        if (!item) item = Instantiate(m_template);
        m_queue.push_back({item, TimeU::Now()});
        return item;
    }

    void SetAllItemActive(bool active) const {
        for (const TimeBaseRecyclableItem& item : std::deque(m_queue)) {
            if (item.Target) item.Target->node->SetActive(active);
        }
    }

private:
    struct TimeBaseRecyclableItem {
        Ref<T> Target;
        int64_t Time; // of its last hand-out
    };

    std::deque<TimeBaseRecyclableItem> m_queue;
    int m_expiredTime;
    Ref<T> m_template;
};
