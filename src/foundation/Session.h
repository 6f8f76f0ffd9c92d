#pragma once
// The program-wide instances (project data, group model, project-file object,
// canvas wrapper, animation store, tools, flow strips, play data, name
// tables, the current-segment cursor) live in one Session. Each subsystem
// declares the accessor of its own instance next to its class, e.g.
//
//   inline zlGroupingClass& Grouping() { return Session::Current().Get<zlGroupingClass>(); }
//
// Get<T>() creates the instance on first use (T must be default
// constructible). Starting a new project replaces the session: every
// instance is dropped and re-created on its next use. The old session is
// destroyed once control returns to the event loop, so an object whose member
// function is still running (the one that asked for the new project) stays
// valid until that call has returned.
#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static Session& Current();
    // Replaces the current session by a fresh one. Returns the new session.
    static Session& Reset();
    // Destroys sessions replaced earlier (normally done from the event loop;
    // tests may call it directly).
    static void CollectRetired();

    template <class T>
    T& Get()
    {
        const std::type_index key(typeid(T));
        auto it = slots_.find(key);
        if (it == slots_.end()) {
            auto holder = std::make_unique<Holder<T>>();
            T* obj = &holder->value;
            order_.push_back(key);
            slots_.emplace(key, std::move(holder));
            return *obj;
        }
        return static_cast<Holder<T>*>(it->second.get())->value;
    }

    // The instance when it exists, else nullptr (creates nothing).
    template <class T>
    T* Find()
    {
        auto it = slots_.find(std::type_index(typeid(T)));
        if (it == slots_.end())
            return nullptr;
        return &static_cast<Holder<T>*>(it->second.get())->value;
    }

    // Drops one instance (it is re-created on its next use).
    template <class T>
    void Drop()
    {
        const std::type_index key(typeid(T));
        auto it = slots_.find(key);
        if (it == slots_.end())
            return;
        retiredObjects_.push_back(std::move(it->second));
        slots_.erase(it);
        std::erase(order_, key);
        scheduleCollect();
    }

    // Serial number of this session (grows with every Reset).
    int Serial() const { return serial_; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        T value{};
    };
    void scheduleCollect();

    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> slots_;
    std::vector<std::type_index> order_;  // creation order; destroyed in reverse
    std::vector<std::unique_ptr<HolderBase>> retiredObjects_;
    int serial_ = 0;
};
