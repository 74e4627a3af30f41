#pragma once
// The one parameterless event `Changed` of a selection control's logic. Faces and hosts subscribe;
// the logic raises it where the control raises it. Setters that stand for a widget change run their
// handler only when the value really changes, as a widget set from code does.

#include <cstddef>
#include <functional>
#include <vector>

namespace selection {

class ChangeNotifier {
public:
    using Handler = std::function<void()>;

    // Subscribers hold on to the object: it is neither copied nor moved.
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    // Adds a subscriber; every subscriber is called, in the order added, on each Changed.
    void onChanged(Handler handler) { m_handlers.push_back(std::move(handler)); }

protected:
    ChangeNotifier() = default;
    ~ChangeNotifier() = default;
    void raiseChanged() const
    {
        // By index: a subscriber may subscribe another while it runs.
        for (std::size_t i = 0; i < m_handlers.size(); ++i)
            m_handlers[i]();
    }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace selection
