#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

// The identity of a fault as the lists by quantity take it: LID, absolute number, fault code and
// unit code. CleDefaut owns its texts; a VueCleDefaut refers to those of an event or a row, so
// that a table keyed by CleDefaut is searched without copying them.
using CleDefaut = std::tuple<int, int, std::string, std::string>;
using VueCleDefaut = std::tuple<int, int, std::string_view, std::string_view>;

struct HachageCleDefaut {
    using is_transparent = void;
    std::size_t operator()(const VueCleDefaut& c) const {
        std::size_t h = std::hash<std::string_view>()(std::get<2>(c));
        h = h * 31 + std::hash<std::string_view>()(std::get<3>(c));
        return h * 31 + static_cast<std::size_t>(std::get<0>(c) * 256 + std::get<1>(c));
    }
    std::size_t operator()(const CleDefaut& c) const {
        return (*this)(
            VueCleDefaut{std::get<0>(c), std::get<1>(c), std::get<2>(c), std::get<3>(c)});
    }
};

// A fault as the fleet view shows it: its identity and its labels as the screens render them
// (invalid UTF-8 replaced). A log's fault and a row over the fleet both start with it.
struct FicheDefaut {
    int numLID = 0;
    int numAbsolu = 0;
    std::string codeDefaut;
    std::string codeUCE;
    std::string libelleDefaut;
    std::string libelleUCE;
};
