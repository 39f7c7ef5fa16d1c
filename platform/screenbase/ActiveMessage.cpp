/*
 * Takes one message from the queue, translates it and dispatches it.
 */
#include <screenbase/ActiveMessage.h>

#include <win/Win.h>

bool ActiveMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE))
        return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}
