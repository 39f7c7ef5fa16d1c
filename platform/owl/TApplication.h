#pragma once

#include <string>

class TWindow;

// The application of the process. Its PumpWaitingMessages lets the screens catch up (the window
// on top is drawn again when it changed) without taking any key from the input: keys typed
// during a long piece of work stay for the screen that comes next.
class TApplication {
public:
    explicit TApplication(const char* nom = nullptr);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    bool PumpWaitingMessages();
    TWindow* GetMainWindow() const { return m_principale; }
    void SetMainWindow(TWindow* fenetre) { m_principale = fenetre; }
    const std::string& GetName() const { return m_nom; }

private:
    std::string m_nom;
    TWindow* m_principale = nullptr;
};

// The application object of the process: the one the host built last, or one of the
// framework's own when it built none.
TApplication* GetApplicationObject();
