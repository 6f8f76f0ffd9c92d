#pragma once
// A call into a subsystem that is built later or lives above the caller
// (the main window's tree refresh, the flow strips, the effect editor): the
// caller declares a Hook, the provider sets it at start-up. An unset hook
// does nothing and gives a default result.
#include <functional>
#include <utility>

template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    void Set(std::function<R(Args...)> f) { f_ = std::move(f); }
    void Clear() { f_ = nullptr; }
    bool IsSet() const { return static_cast<bool>(f_); }
    R operator()(Args... args) const
    {
        if (f_)
            return f_(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }

private:
    std::function<R(Args...)> f_;
};
