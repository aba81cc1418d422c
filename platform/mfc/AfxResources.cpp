// The framework's own strings: the prompts of its standard commands (prompt, then the tool
// tip after '\n') and the texts of the status bar's indicators. A program's table comes
// first in the chain and may give its own.
#include "CStatusBar.h"
#include "afxres.h"

#include <iterator>

namespace {

const QZRESOURCE kResources[] = {
    {RT_STRING, AFX_IDS_IDLEMESSAGE, "Ready", 0},
    {RT_STRING, ID_INDICATOR_EXT, "EXT", 0},
    {RT_STRING, ID_INDICATOR_CAPS, "CAP", 0},
    {RT_STRING, ID_INDICATOR_NUM, "NUM", 0},
    {RT_STRING, ID_INDICATOR_SCRL, "SCRL", 0},
    {RT_STRING, ID_INDICATOR_OVR, "OVR", 0},
    {RT_STRING, ID_INDICATOR_REC, "REC", 0},
    {RT_STRING, ID_FILE_NEW, "Create a new document\nNew", 0},
    {RT_STRING, ID_FILE_OPEN, "Open an existing document\nOpen", 0},
    {RT_STRING, ID_FILE_CLOSE, "Close the active document\nClose", 0},
    {RT_STRING, ID_FILE_SAVE, "Save the active document\nSave", 0},
    {RT_STRING, ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As", 0},
    {RT_STRING, ID_APP_ABOUT, "Display program information, version number and copyright\nAbout", 0},
    {RT_STRING, ID_APP_EXIT, "Quit the application; prompts to save documents\nExit", 0},
    {RT_STRING, ID_NEXT_PANE, "Switch to the next window pane\nNext Pane", 0},
    {RT_STRING, ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane", 0},
    {RT_STRING, ID_EDIT_CLEAR, "Erase the selection\nErase", 0},
    {RT_STRING, ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy", 0},
    {RT_STRING, ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut", 0},
    {RT_STRING, ID_EDIT_PASTE, "Insert Clipboard contents\nPaste", 0},
    {RT_STRING, ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All", 0},
    {RT_STRING, ID_EDIT_UNDO, "Undo the last action\nUndo", 0},
    {RT_STRING, ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar", 0},
    {RT_STRING, ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar", 0},
};
const HINSTANCE sModule [[maybe_unused]] = QzRegisterResources("plmfc", kResources, int(std::size(kResources)));

}  // namespace
