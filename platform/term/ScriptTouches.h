#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key script: key names separated by commas (F1, F3, F4, F6, F7, F8, F9, Enter, Up, Down, PgUp,
// PgDn, Home, End, Left, Right, Backspace, Esc, the digits 0 to 9; case does not matter), or
// "@FILE" for a file holding such names, separated by commas, blanks or line feeds, with "#"
// starting a comment. Each key becomes the bytes an xterm sends for it, so scripted keys take
// the decoder's path: "Esc,7" is F7, as on a terminal. A script file must be a regular file;
// files may name files down to kProfondeurMax levels, and a script holds at most kElementsMax
// items (keys and "@" files together).
class ScriptTouches {
public:
    static constexpr int kProfondeurMax = 8;
    static constexpr std::size_t kElementsMax = 1'000'000;

    // False, with a message naming the unknown key, the unreadable file or the limit passed, on
    // a bad script.
    static bool lire(std::string_view script, std::vector<std::string>& octetsParTouche,
                     std::string& erreur);
    // The bytes of one key name, none for an unknown name.
    static std::optional<std::string> octets(std::string_view nom);
    // The names a script may use, in the order they are documented.
    static std::string nomsConnus();
};
