// The message queue: keys go to the window on top, the end of the input ends every loop, the
// host's window receives its message, debug output and library entry helpers.
#include "SessionEcrans.h"

#include <debugout/DebugStream.h>
#include <logscreens/LogScreens.h>
#include <owl/Owl.h>
#include <screenbase/FenetreHote.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>
#include <win/RegistreFenetres.h>

#include <cstring>

namespace {

class Messages : public SessionEcrans {};

// A window that keeps every key it is given.
class FenetreTemoin : public TWindow {
public:
    using TWindow::TWindow;
    std::vector<WPARAM> touches;
    // The base class is not called, so a key has no effect beyond being recorded, and touches
    // keeps the order of dispatch.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_KEYDOWN)
            touches.push_back(wParam);
        return 0;
    }
};

TEST_F(Messages, LesTouchesVontALaFenetreDuDessus) {
    demarrer("F1,F6,F9,Down");
    FenetreTemoin dessous(&parent);
    dessous.Create();
    dessous.ShowWindow(SW_SHOW);
    FenetreTemoin dessus(&parent);
    dessus.Create();
    dessus.ShowWindow(SW_SHOW);
    MSG msg;
    // Both windows are open, but F1 and F6 must be addressed to the one shown last.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(GetMessageA(&msg, 0, 0, 0), 1);
        EXPECT_EQ(msg.hwnd, dessus.GetHandle());
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Once the top window is gone, the one below takes over: F9, still unread at this point, must
    // go to it.
    dessus.Destroy(0);
    ASSERT_EQ(GetMessageA(&msg, 0, 0, 0), 1);
    DispatchMessageA(&msg);
    // A message addressed to a window goes to it, whatever is on top.
    ASSERT_EQ(GetMessageA(&msg, 0, 0, 0), 1);
    // A message without a window handle falls back to the window on top, which is how Down reaches
    // dessous.
    msg.hwnd = 0;
    DispatchMessageA(&msg);
    EXPECT_EQ(dessus.touches, (std::vector<WPARAM>{VK_F1, VK_F6}));
    EXPECT_EQ(dessous.touches, (std::vector<WPARAM>{VK_F9, VK_DOWN}));
    EXPECT_EQ(GetMessageA(&msg, 0, 0, 0), 0);
}

TEST_F(Messages, LaFinDeLEntreeFinitChaqueAttente) {
    demarrer("Enter");
    MSG msg;
    // PM_NOREMOVE leaves Enter in the queue, so the next call must return the same key before it
    // is consumed.
    ASSERT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE), 1);
    EXPECT_EQ(msg.wParam, VK_RETURN);
    ASSERT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(msg.wParam, VK_RETURN);
    // The end is a lasting state, not a single message: each GetMessageA returns 0 with WM_QUIT
    // again, so nested loops can all finish in turn. PeekMessageA simply reports that nothing is
    // there.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetMessageA(&msg, 0, 0, 0), 0);
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), 0);
    }
    // Without a session, there is no input at all.
    SessionTerminal::instance().arreter();
    EXPECT_EQ(GetMessageA(&msg, 0, 0, 0), 0);
}

TEST_F(Messages, LaFenetreHoteRecoitLeFiltreEtChaqueEcranLeMontre) {
    demarrer("");
    FenetreHote hote;
    ASSERT_TRUE(hote.Create());
    // Create() publishes the handle in the global data, which is where senders find the host
    // window.
    HWND h = SCREENBASE_GlobalExternalData::gObj().hwndPrincipale;
    EXPECT_EQ(h, hote.GetHandle());
    char tampon[256];
    std::memset(tampon, 0, sizeof tampon);
    std::strcpy(tampon, "@P15435-DIAGPH");
    // The buffer's address travels in lParam. The text the host keeps is a phrase reference, and
    // the list window opened next shows it as "Filtre contexte".
    EXPECT_EQ(SendMessageA(h, 0x0B0E, 0, reinterpret_cast<LPARAM>(tampon)), 1);
    EXPECT_EQ(hote.dernierFiltre(), "@P15435-DIAGPH");
    TFenetreJDD f(&hote);
    f.Create();
    boucle(f);
    EXPECT_EQ(ligne(ecrans()[0], 1), "Filtre contexte");
    // A buffer without its final zero is read no further than its 256 bytes.
    std::memset(tampon, 'A', sizeof tampon);
    SendMessageA(h, 0x0B0E, 0, reinterpret_cast<LPARAM>(tampon));
    EXPECT_EQ(hote.dernierFiltre().size(), 256u);
    EXPECT_EQ(SendMessageA(9999, 0x0B0E, 0, 0), 0);
}

TEST_F(Messages, UnTerminalTropPetitLeDitEtIgnoreLesTouchesJusquAAgrandissement) {
    // The terminal has 10 lines and 50 columns, below the minimum of 14 and 60. F1 is read and
    // dropped, so GetKey() stays at 0.
    demarrer("F1,F6", 10, 50);
    TFenetreJDD f(&parent);
    f.titre("Journal");
    f.Create();
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, 0, 0, 0), 1);
    DispatchMessageA(&msg);
    EXPECT_EQ(f.GetKey(), 0);
    // The message, its lines joined.
    std::string e;
    // Newlines are dropped, not replaced by a space, and runs of spaces become one. Words on
    // either side of a line break stay apart thanks to the spaces that start or end the screen
    // lines.
    for (char c : ecrans()[0])
        if (c != '\n' && !(c == ' ' && !e.empty() && e.back() == ' '))
            e += c;
    EXPECT_EQ(e.find("Journal"), std::string::npos);
    EXPECT_NE(e.find("Terminal trop petit : 50 colonnes sur 10 lignes. Agrandissez-le à au "
                     "moins 60 colonnes sur 14 lignes."),
              std::string::npos)
        << e;
    // The arguments are lines, then columns. F1 is not replayed after the resize: the next key is
    // F6, and it now reaches the list.
    SessionTerminal::instance().memoire()->redimensionner(24, 80);
    ASSERT_EQ(GetMessageA(&msg, 0, 0, 0), 1);
    DispatchMessageA(&msg);
    EXPECT_EQ(f.GetKey(), VK_F6);
    EXPECT_NE(ecrans()[1].find("Journal"), std::string::npos);
}

TEST_F(Messages, OutputDebugStringAEcritUneLigneSansSonSautDeLigne) {
    // The capture must exist before the first call. One final newline is removed, and a null
    // pointer is recorded as an empty line instead of being skipped.
    DebugCapture capture;
    OutputDebugStringA("HELVO.DLL DLL_PROCESS_ATTACH\n");
    OutputDebugStringA("sans fin de ligne");
    OutputDebugStringA(nullptr);
    EXPECT_EQ(capture->texts(),
              (std::vector<std::string>{"HELVO.DLL DLL_PROCESS_ATTACH", "sans fin de ligne", ""}));
}

TEST_F(Messages, LeModuleDeLaBibliothequeEtSonInitialisation) {
    // A zero instance handle is refused. Success does not register a module, so GetUserDLLModule()
    // stays null until SetUserDLLModule is called.
    EXPECT_FALSE(OWLInitUserDLL(0, nullptr));
    EXPECT_TRUE(OWLInitUserDLL(0x1000, nullptr));
    EXPECT_EQ(GetUserDLLModule(), nullptr);
    auto* module = new TModule(nullptr, 0x1000);
    SetUserDLLModule(module);
    EXPECT_EQ(GetUserDLLModule(), module);
    EXPECT_EQ(module->GetHandle(), 0x1000);
    EXPECT_EQ(module->GetName(), "");
    // Deleting the module must also clear the registered pointer, or GetUserDLLModule() would
    // return a dangling one.
    delete module;
    EXPECT_EQ(GetUserDLLModule(), nullptr);
}

TEST_F(Messages, DetruireUneFenetreLaRetireDuRegistre) {
    demarrer("");
    // The handle is kept outside the block because it is used after the window object is gone.
    // Calls with such a stale handle return 0.
    HWND h = 0;
    {
        TFenetreJDD f(&parent);
        f.Create();
        h = f.GetHandle();
        EXPECT_NE(RegistreFenetres::instance().trouver(h), nullptr);
        EXPECT_EQ(RegistreFenetres::instance().sommet(), h);
    }
    // Deleted without Destroy: gone all the same, and a message to it finds nobody.
    EXPECT_EQ(RegistreFenetres::instance().trouver(h), nullptr);
    EXPECT_EQ(RegistreFenetres::instance().profondeur(), 0u);
    EXPECT_EQ(SendMessageA(h, WM_KEYDOWN, VK_F1, 0), 0);
    EXPECT_EQ(UpdateWindow(h), 0);
}

} // namespace
