#pragma once

#include <string>

class DonneesAutomateJdd;
class TWindow;

// F8 on the lists: the timeline of the filter result over the list, the list's selected fault
// first, until F9 or the end of the input. Changes nothing of the automaton's data and writes
// no trace or debug line.
class DialogueChronogramme {
public:
    static void executer(TWindow* parent, const DonneesAutomateJdd& donnees, bool fullCAN,
                         int numLID, int numAbsolu, const std::string& codeDefaut,
                         const std::string& codeUCE);
};
