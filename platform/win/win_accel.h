// Keyboard accelerators: a table of key chords, each standing for a command that reaches a
// window as WM_COMMAND (high word 1), as if the user had chosen the command's menu item.
#pragma once

#include "win_resource.h"
#include "win_user.h"

#define RT_ACCELERATOR MAKEINTRESOURCE(9)

// fVirt: `key` is a virtual key (otherwise a character of WM_CHAR), and the modifier keys
// that must be down; FNOINVERT leaves the menu bar unhighlighted.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;
static_assert(sizeof(ACCEL) == 6, "ACCEL keeps its Windows layout");

DECLARE_HANDLE(HACCEL);

// An accelerator resource is an array of ACCEL of `size` bytes.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// A key down (WM_KEYDOWN, WM_SYSKEYDOWN) or character (WM_CHAR) of the table sends its
// command to the window and answers nonzero. A command on the window's menu is first
// updated as the menu would be before it opens (WM_INITMENUPOPUP); when that leaves the
// item disabled nothing is sent and the key goes on to its window.
int TranslateAccelerator(HWND window, HACCEL table, LPMSG message);
BOOL DestroyAcceleratorTable(HACCEL table);
