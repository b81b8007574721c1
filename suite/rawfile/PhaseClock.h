/*
 * Prints labelled milliseconds to stderr when PHASES is set, counted from the first call of
 * phaseNow.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <atomic>
inline double phaseNow() { static auto t0 = std::chrono::steady_clock::now(); return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); }
inline void phase(const char* what) { if (std::getenv("PHASES")) std::fprintf(stderr, "%8.2f %s\n", phaseNow(), what); }
