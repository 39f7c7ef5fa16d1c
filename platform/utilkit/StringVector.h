#pragma once

#include <string>
#include <vector>

// An ordered list of strings: the label and value lists given to the screens and the trace.
class StringVector : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;
};
