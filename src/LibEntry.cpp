// Load and unload entry of libhelvo.so: the loader's constructor and destructor of the library
// stand for the process attach and detach of its entry point.
#include "DllEntryPoint.h"

#include <debugout/DebugStream.h>

#include <dlfcn.h>

namespace {

const char s_repere = 0;

// The load address of the library, which stands for its instance handle.
HINSTANCE instanceBibliotheque() {
    Dl_info info{};
    if (dladdr(&s_repere, &info) != 0 && info.dli_fbase != nullptr)
        return reinterpret_cast<HINSTANCE>(info.dli_fbase);
    return 0;
}

__attribute__((constructor)) void chargerBibliotheque() {
    DllEntryPoint(instanceBibliotheque(), DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void dechargerBibliotheque() {
    DllEntryPoint(instanceBibliotheque(), DLL_PROCESS_DETACH, nullptr);
    // The stream was flushed at exit before this runs; the detach line would stay in its buffer.
    DebugStream::flush();
}

} // namespace
