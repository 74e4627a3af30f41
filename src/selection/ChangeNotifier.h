#pragma once
// The one parameterless event `Changed` of a selection control's logic. Faces and hosts subscribe;
// the logic raises it where the control raises it. Setters that stand for a widget change run their
// handler only when the value really changes, as a widget set from code does.

#include <functional>
#include <vector>

namespace selection {

class ChangeNotifier {
public:
    using Handler = std::function<void()>;

    // Adds a subscriber; every subscriber is called, in the order added, on each Changed.
    void onChanged(Handler handler) { m_handlers.push_back(std::move(handler)); }

protected:
    ChangeNotifier() = default;
    ~ChangeNotifier() = default;
    void raiseChanged() const
    {
        for (const Handler& h : m_handlers)
            h();
    }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace selection
