#pragma once

#include <win/Win.h>

#include <string>

// A module of the process (the library itself), named and known by its instance handle.
class TModule {
public:
    TModule(const char* nom, HINSTANCE instance);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    HINSTANCE GetHandle() const { return m_instance; }
    const std::string& GetName() const { return m_nom; }

private:
    std::string m_nom;
    HINSTANCE m_instance;
};

// The framework's initialisation of a user library, at load. Fails (false) on a null instance
// handle. The command line may be null.
bool OWLInitUserDLL(HINSTANCE instance, const char* ligneCommande);
// The module object the framework holds for the library: null until the library gives one.
TModule* GetUserDLLModule();
// Gives (or, with null, takes back) that module object; the caller keeps its ownership.
void SetUserDLLModule(TModule* module);
