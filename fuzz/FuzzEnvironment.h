#pragma once
// What every fuzz target runs in, under libFuzzer and in the suite's replay
// of the corpora alike: user folders (data, cache, documents) in a fresh
// temporary home, so a target that reads through the program's folders never
// touches the real ones, and the offscreen platform for the QGuiApplication
// the caller then creates (pictures and texts are painted).
void PrepareFuzzHome();
