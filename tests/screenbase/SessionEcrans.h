#pragma once

#include <owl/TWindow.h>
#include <screenbase/ScreenBase.h>
#include <term/SessionTerminal.h>
#include <term/TerminalMemoire.h>
#include <win/Win.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <string>
#include <vector>

// A test on the in-memory terminal: the session starts with a key script and stops after.
class SessionEcrans : public ::testing::Test {
protected:
    void demarrer(const std::string& script, int lignes = 24, int colonnes = 80) {
        std::string erreur;
        ASSERT_TRUE(
            SessionTerminal::instance().demarrerScript(script, "", erreur, lignes, colonnes))
            << erreur;
    }
    void TearDown() override {
        // HELVO_APERCU=DIR keeps the screens of every test, to look at them.
        if (const char* dossier = std::getenv("HELVO_APERCU")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::ofstream f(std::string(dossier) + "/" + info->test_suite_name() + "." +
                            info->name() + ".txt");
            for (const std::string& e : ecrans())
                f << e << "-----\n";
        }
        SessionTerminal::instance().arreter();
    }

    static const std::vector<std::string>& ecrans() { return SessionTerminal::instance().ecrans(); }
    static std::string ecran() { return SessionTerminal::instance().terminal().texte(); }
    static std::string ligne(const std::string& texte, int n) {
        std::size_t debut = 0;
        for (int i = 0; i < n && debut != std::string::npos; ++i) {
            debut = texte.find('\n', debut);
            if (debut != std::string::npos)
                ++debut;
        }
        if (debut == std::string::npos)
            return {};
        return texte.substr(debut, texte.find('\n', debut) - debut);
    }

    // The loop of a state with a window: every key the window reports, until the input ends.
    template <class Fenetre> static std::vector<int> boucle(Fenetre& f) {
        std::vector<int> touches;
        MSG msg;
        while (GetMessageA(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (int k = f.GetKey()) {
                touches.push_back(k);
                f.ResetKey();
            }
        }
        return touches;
    }

    // The loop of a dialog state: every code read after each message, until the input ends.
    static std::vector<int> boucleDialogue(CDlgTele& d) {
        std::vector<int> codes;
        while (!SessionTerminal::instance().finie()) {
            d.ResetKeys();
            d.ActiveMessage();
            if (SessionTerminal::instance().finie())
                break;
            if (int k = d.GetSelectedKey())
                codes.push_back(k);
        }
        return codes;
    }

    TWindow parent;
};
