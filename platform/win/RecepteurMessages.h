#pragma once

#include <helvo/Export.h>
#include <win/Win.h>

class Terminal;

// What the registry knows of a window: it takes messages, and draws the whole screen when it is
// the window on top of the modal stack.
class HELVO_EXPORT RecepteurMessages {
public:
    virtual ~RecepteurMessages();
    virtual LRESULT traiterMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void dessiner(Terminal& terminal) { (void)terminal; }
};
