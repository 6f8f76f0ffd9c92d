#pragma once
// The one switch of the editors' previews: the effect editor's preview and
// the clip editor's preview both run only while it is set, so stopping either
// preview (which clears it) stops the other at its next step.
#include "foundation/Session.h"

namespace detail {
struct EditPreviewFlagStore {
    bool running = false;
};
} // namespace detail

// A clip or effect preview may run.
inline bool& PreviewRunning()
{
    return Session::Current().Get<detail::EditPreviewFlagStore>().running;
}
