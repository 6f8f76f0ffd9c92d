#pragma once
// Fails the test that leaves program-wide state changed for the tests after
// it: an environment variable set, changed or removed, or one of the
// program's hooks (the list is in StateWatch.cpp) set or cleared. Each test
// is compared with the state at its own start, so only the test that leaks
// fails, whatever order the tests run in. The environment is then put back
// as it was, and a hook the test left set is cleared, so that what it left
// cannot reach the tests after it.
class StateWatch {
public:
    // Watches every test from now on (the test main does it).
    static void Install();
};
