#pragma once
// How long a test waits for what it does not step itself (a child process,
// the file system's reading thread, a dialog its loop keeps open) before it
// calls it hung: only a hang takes this long, an honest run on a slow, busy
// machine ends far sooner, and a hang still fails within a minute.
constexpr int kHangMs = 50000;
