#pragma once

#include <screenbase/Key.h>
#include <screenbase/SetOfKey.h>

#include <string>

class TWindow;

// A modal notification: the message under the title, the four header zones, the keys of the
// set on the key bar. Returns when one of them is pressed, with its code (CodesTouches.h) in
// touche and as the result. Once the input has ended or a quit was asked it returns at once
// with the code CodesTouches::touchePourQuitter gives for the set (F7 when offered).
//
// The numbers (0 and 2) and the flag are the original screen's options (kept).
int AfficheNotification(TWindow* parent, const std::string& z1, const std::string& z2,
                        const std::string& z3, const std::string& z4, const std::string& message,
                        const SetOfKey& touches, int option, Key& touche, const std::string& titre,
                        int style, bool modal);
