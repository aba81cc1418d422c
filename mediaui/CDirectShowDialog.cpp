/*
 * Forwards the template and parent to CDialog; the StDirectShow member is constructed afterwards.
 */
#include "CDirectShowDialog.h"

CDirectShowDialog::CDirectShowDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
