#pragma once

#include <helvo/Export.h>

#include <cstdint>

// The subset of the Windows message API that the library's modal loops use.
//
// The messages come from the terminal session (term/SessionTerminal.h): every key becomes a
// WM_KEYDOWN whose wParam is the virtual-key code (VK_F1 112 ... VK_F9 120, VK_RETURN, the
// arrows, and '0'..'9' for the digits), addressed to the window on top of the modal stack
// (win/RegistreFenetres.h); other printable characters become WM_CHAR. Before each wait the
// window on top is drawn again if it changed.
using HWND = std::intptr_t; // a small integer: index in the window registry, 0 for none
using HINSTANCE = std::intptr_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_QUIT = 0x0012;

// Virtual-key codes.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_PRIOR = 0x21; // PgUp
constexpr WPARAM VK_NEXT = 0x22;  // PgDn
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F2 = 0x71;
constexpr WPARAM VK_F3 = 0x72;
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F5 = 0x74;
constexpr WPARAM VK_F6 = 0x75;
constexpr WPARAM VK_F7 = 0x76;
constexpr WPARAM VK_F8 = 0x77;
constexpr WPARAM VK_F9 = 0x78;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_F11 = 0x7A;
constexpr WPARAM VK_F12 = 0x7B;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Blocks until a message is there; returns 0 (message WM_QUIT) when the input has ended or the
// program is asked to quit, and again at every later call.
HELVO_EXPORT BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filtreMin, UINT filtreMax);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
// Tells whether a message is pending, waiting a few milliseconds for one before saying no (also
// once the input has ended), so that a polling loop costs no processor time.
HELVO_EXPORT BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filtreMin, UINT filtreMax, UINT retrait);
// Keys are delivered ready to use: returns TRUE for a key message and changes nothing.
HELVO_EXPORT BOOL TranslateMessage(const MSG* msg);
// Hands the message to its window (hwnd), or to the window on top of the modal stack.
HELVO_EXPORT LRESULT DispatchMessageA(const MSG* msg);
// Calls the window's procedure at once; 0 when there is no such window.
HELVO_EXPORT LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Brings a shown window to the top of the modal stack; returns the window that was on top.
HELVO_EXPORT HWND SetFocus(HWND hwnd);
// Draws the window on top now and shows it; FALSE when hwnd is no window.
HELVO_EXPORT BOOL UpdateWindow(HWND hwnd);
// Writes the text into the debug log (one line, without its final line feed).
HELVO_EXPORT void OutputDebugStringA(const char* texte);

// The library's load and unload entry (DllEntryPoint): the reason of the call.
using DWORD = unsigned long;
using LPVOID = void*;
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;
