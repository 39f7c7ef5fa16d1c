#pragma once

#include <helvo/Export.h>
#include <win/RecepteurMessages.h>
#include <win/Win.h>

#include <string>

class TApplication;
class TModule;

// A window: the parent of every screen, and the host's main window. It gets its handle from
// Create(), is put on top of the modal stack by ShowWindow (any command but SW_HIDE), and takes
// its messages in WindowProc. Screens derive from it.
class HELVO_EXPORT TWindow : public RecepteurMessages {
public:
    explicit TWindow(TWindow* parent = nullptr, const char* titre = nullptr,
                     TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Gives the window its handle; true once it has one.
    virtual bool Create();
    // Takes the window off the screen and gives its handle back. The value is the window's
    // return code, kept for the host.
    virtual void Destroy(int retour = 0);
    // SW_HIDE takes the window off the modal stack; any other command puts it on top. True
    // when the window was shown before.
    virtual bool ShowWindow(int commande);

    HWND GetHandle() const { return m_handle; }
    operator HWND() const { return m_handle; }
    bool IsWindow() const { return m_handle != 0; }
    TWindow* GetParentO() const { return m_parent; }
    TModule* GetModule() const { return m_module; }
    TApplication* GetApplication() const;
    const std::string& Title() const { return m_titre; }
    int CodeRetour() const { return m_retour; }

    // The window's procedure; the default does nothing and returns 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT traiterMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        return WindowProc(message, wParam, lParam);
    }

private:
    TWindow* m_parent;
    TModule* m_module;
    std::string m_titre;
    HWND m_handle = 0;
    int m_retour = 0;
};
