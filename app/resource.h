// The program's resource and command ids.
#pragma once

#define IDR_MAINFRAME 128
#define ID_SLIDE_ADD 32772
#define ID_SLIDE_REMOVE 32773
#define ID_SLIDE_MOVEUP 32781
#define ID_SLIDE_MOVEDOWN 32782
#define ID_HELP_WEBSITE 32785
#define ID_FILE_EXPORTAVI 32786
#define ID_FILE_EXPORTWMV 32790
