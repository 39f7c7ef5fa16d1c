#pragma once

// A key code of the dialogs, menus and notifications (CodesTouches.h), filled with the key that
// closed a notification.
class Key {
public:
    Key() = default;
    explicit Key(int code) : m_code(code) {}

    int GetCode() const { return m_code; }
    void SetCode(int code) { m_code = code; }
    bool operator==(int code) const { return m_code == code; }

private:
    int m_code = 0;
};
