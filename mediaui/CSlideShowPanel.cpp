/*
 * Hands the panel's template and parent to CPanel, nothing more.
 */
#include "CSlideShowPanel.h"

CSlideShowPanel::CSlideShowPanel(CWnd* parent) : CPanel(kTemplate, parent) {}
