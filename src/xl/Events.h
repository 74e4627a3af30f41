#pragma once
// Events of the object model: an Event is a list of callbacks; subscribe() returns a Subscription
// that removes the callback when it is destroyed (or reset), so a view that holds the subscription of
// its own sheet stops receiving events when it ends. Raising calls the callbacks subscribed at that
// moment, in subscription order; a callback removed while the event runs is skipped, one added while
// it runs is not called for this raise. The event may end before its subscriptions (a closed workbook):
// the subscriptions then do nothing when they go. A callback that holds the raising object by a shared
// pointer keeps it alive: capture a weak pointer or the subscriber itself.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace xl {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> remove)
        : m_remove(std::move(remove))
    {
    }
    Subscription(Subscription&& other) noexcept
        : m_remove(std::exchange(other.m_remove, {}))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_remove = std::exchange(other.m_remove, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset()
    {
        if (auto remove = std::exchange(m_remove, {}))
            remove();
    }
    bool active() const { return bool(m_remove); }

private:
    std::function<void()> m_remove;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription subscribe(Handler handler)
    {
        const std::uint64_t id = ++m_state->lastId;
        m_state->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> state = m_state;
        return Subscription([state, id] {
            if (auto s = state.lock())
                std::erase_if(s->entries, [id](const Slot& slot) { return slot.id == id; });
        });
    }

    void raise(Args... args) const
    {
        // Copies keep the callbacks and the list alive while a callback unsubscribes or ends the owner.
        const auto state = m_state;
        const auto entries = state->entries;
        for (const Slot& slot : entries) {
            const bool stillSubscribed = std::any_of(
                state->entries.begin(), state->entries.end(), [&](const Slot& s) { return s.id == slot.id; });
            if (stillSubscribed)
                (*slot.handler)(args...);
        }
    }

    int subscriberCount() const { return int(m_state->entries.size()); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Slot> entries;
        std::uint64_t lastId = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace xl
