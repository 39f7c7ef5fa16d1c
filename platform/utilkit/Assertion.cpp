/*
 * Counts each failed check and reports it twice, then returns to the caller. The counter is
 * atomic, so failures on several threads are all counted.
 */
#include <utilkit/Assertion.h>

#include <debugout/DebugStream.h>

#include <atomic>
#include <cstdio>
#include <ostream>

namespace {
std::atomic<unsigned long> g_nombre{0};
}

void throwAssertion(bool condition, const char* expression, const char* source, int ligne,
                    const char* message) {
    if (condition)
        return;
    ++g_nombre;
    // Null texts become empty ones, as streaming a null char pointer is undefined.
    const char* expr = expression ? expression : "";
    const char* src = source ? source : "";
    const char* msg = message ? message : "";
    DebugStream::acqFlux() << "ASSERTION " << src << ":" << ligne << " [" << expr << "] " << msg
                           << std::endl;
    std::fprintf(stderr, "helvo: assertion %s:%d [%s] %s\n", src, ligne, expr, msg);
}

unsigned long nombreAssertions() {
    return g_nombre.load();
}
