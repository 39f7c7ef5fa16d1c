/*
 * Keeps codes in a vector, searched linearly before each insertion to refuse duplicates.
 */
#include <screenbase/SetOfKey.h>

#include <algorithm>

void SetOfKey::Add(const int& code) {
    if (!Contains(code))
        m_codes.push_back(code);
}

bool SetOfKey::Contains(int code) const {
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}
