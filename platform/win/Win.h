#pragma once

#include <helvo/Export.h>

#include <cstdint>

// The subset of the Windows message API that the library's modal loops use.
using HWND = std::intptr_t; // a small integer: index in the window registry, 0 for none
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

// Blocks until a message is there; returns 0 when the input has ended or the program is asked
// to quit.
HELVO_EXPORT BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filtreMin, UINT filtreMax);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
// Tells whether a message is pending, waiting a few milliseconds for one before saying no.
HELVO_EXPORT BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filtreMin, UINT filtreMax, UINT retrait);
HELVO_EXPORT BOOL TranslateMessage(const MSG* msg);
HELVO_EXPORT LRESULT DispatchMessageA(const MSG* msg);
HELVO_EXPORT LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HELVO_EXPORT HWND SetFocus(HWND hwnd);
HELVO_EXPORT BOOL UpdateWindow(HWND hwnd);
// Writes the text into the debug log.
HELVO_EXPORT void OutputDebugStringA(const char* texte);
