#pragma once

#include <vector>

// A set of key codes (CodesTouches.h), in the order they were added; a code is held once.
class SetOfKey {
public:
    SetOfKey() = default;
    SetOfKey(const SetOfKey&) = default;
    SetOfKey& operator=(const SetOfKey&) = default;

    void Add(const int& code);
    void Flush() { m_codes.clear(); }
    bool Contains(int code) const;
    bool IsEmpty() const { return m_codes.empty(); }
    unsigned GetItemsInContainer() const { return static_cast<unsigned>(m_codes.size()); }
    const std::vector<int>& codes() const { return m_codes; }

private:
    std::vector<int> m_codes;
};
