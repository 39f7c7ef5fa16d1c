/*
 * Tracks the process's current application object: the constructor makes the newest one current,
 * and GetApplicationObject builds a fallback when none is registered.
 */
#include <owl/TApplication.h>

#include <win/RegistreFenetres.h>

namespace {
TApplication* s_application = nullptr;
} // namespace

TApplication::TApplication(const char* nom) : m_nom(nom ? nom : "") {
    s_application = this;
}

TApplication::~TApplication() {
    if (s_application == this)
        s_application = nullptr;
}

bool TApplication::PumpWaitingMessages() {
    RegistreFenetres::instance().redessinerSiBesoin();
    return true;
}

TApplication* GetApplicationObject() {
    if (!s_application) {
        static TApplication parDefaut("helvo");
        // Needed when the fallback already exists: its constructor, which also registers it, runs
        // only once.
        s_application = &parDefaut;
    }
    return s_application;
}
