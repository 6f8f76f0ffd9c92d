/*
 * Keeps one current Session in a function-local static, and keeps replaced sessions in a retired
 * list instead of destroying them at once. Reset moves the old session to that list and schedules
 * CollectRetired on the next turn of the event loop. So the old session lives past the call that
 * replaced it. Each new session takes the next serial number from a shared counter.
 */
#include "foundation/Session.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
std::unique_ptr<Session>& current()
{
    static std::unique_ptr<Session> s;
    return s;
}
std::vector<std::unique_ptr<Session>>& retired()
{
    static std::vector<std::unique_ptr<Session>> r;
    return r;
}
int& serialCounter()
{
    static int n = 0;
    return n;
}
bool& collectPending()
{
    static bool b = false;
    return b;
}
} // namespace

Session::~Session()
{
    // Destroy in reverse order of creation: later instances may refer to
    // earlier ones.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        slots_.erase(*it);
    // clear then drops any slot not listed in order_.
    slots_.clear();
    retiredObjects_.clear();
}

Session& Session::Current()
{
    if (!current()) {
        current() = std::make_unique<Session>();
        // Current and Reset share the counter: the first session is 1, and one Reset later the
        // session is 2.
        current()->serial_ = ++serialCounter();
    }
    return *current();
}

Session& Session::Reset()
{
    if (current())
        retired().push_back(std::move(current()));
    current() = std::make_unique<Session>();
    current()->serial_ = ++serialCounter();
    current()->scheduleCollect();
    return *current();
}

void Session::CollectRetired()
{
    collectPending() = false;
    // Move out first: destructors may touch the session again.
    auto old = std::move(retired());
    retired().clear();
    old.clear();
    if (current()) {
        // The current session's own retired objects are released in the same pass.
        auto objs = std::move(current()->retiredObjects_);
        current()->retiredObjects_.clear();
        objs.clear();
    }
}

void Session::scheduleCollect()
{
    // Without a QCoreApplication no timer can fire, so retired sessions stay until CollectRetired
    // is called directly. collectPending keeps repeated Resets to one pending timer.
    if (collectPending() || !QCoreApplication::instance())
        return;
    collectPending() = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { Session::CollectRetired(); });
}
