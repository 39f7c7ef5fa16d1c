#pragma once

#include <string>

// The text a display code stands for ("@P3126-DIAGPH", "@Ttext", ...), rendered by the phrase
// library; control characters of the result (line feeds, tabs) become blanks, since a screen
// line holds one line of text.
std::string GetDisplayText(const std::string& code);
