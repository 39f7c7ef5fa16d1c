#pragma once

// The bytes of a whole file (empty when it cannot be read).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string lireTout(const std::filesystem::path& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
