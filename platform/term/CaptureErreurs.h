#pragma once

#include <cstdio>

// Standard error while the screen is active: what is written goes to a temporary file, and is
// written to the real standard error once the terminal is restored, so that no warning
// scribbles over the screen.
class CaptureErreurs {
public:
    CaptureErreurs() = default;
    ~CaptureErreurs() { arreter(); }
    CaptureErreurs(const CaptureErreurs&) = delete;
    CaptureErreurs& operator=(const CaptureErreurs&) = delete;

    bool demarrer();
    // Gives standard error back and copies what was captured into it.
    void arreter();
    int sauvegarde() const { return m_sauvegarde; }
    int capture() const;

private:
    std::FILE* m_fichier = nullptr;
    int m_sauvegarde = -1;
};
