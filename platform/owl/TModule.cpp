/*
 * Keeps one process-wide pointer to the library's module without owning it; a module clears that
 * pointer when it is destroyed, unless another has replaced it.
 */
#include <owl/TModule.h>

namespace {
TModule* s_module = nullptr;
} // namespace

TModule::TModule(const char* nom, HINSTANCE instance)
    : m_nom(nom ? nom : ""), m_instance(instance) {}

TModule::~TModule() {
    if (s_module == this)
        s_module = nullptr;
}

bool OWLInitUserDLL(HINSTANCE instance, const char* ligneCommande) {
    (void)ligneCommande;
    return instance != 0;
}

TModule* GetUserDLLModule() {
    return s_module;
}

void SetUserDLLModule(TModule* module) {
    s_module = module;
}
