// The export video dialog's template and those of its pages, each page in the wide form that
// fills the dialog's page frame and in the default column form of a side bar.
#pragma once

#include "afx.h"

enum EExportVideoTemplate {
  kExportVideoTemplateId = 11027,
  kVideoCodecPageTemplateId = 11023,
  kAudioCodecPageTemplateId = 11024,
  kWindowsMediaPageTemplateId = 11026,
  kVideoCodecTemplateId = 11012,
  kAudioCodecTemplateId = 11013,
  kWindowsMediaTemplateId = 11017,
};

extern const DLGTEMPLATE kExportVideoTemplate;
extern const DLGTEMPLATE kVideoCodecPageTemplate;
extern const DLGTEMPLATE kAudioCodecPageTemplate;
extern const DLGTEMPLATE kWindowsMediaPageTemplate;
extern const DLGTEMPLATE kVideoCodecTemplate;
extern const DLGTEMPLATE kAudioCodecTemplate;
extern const DLGTEMPLATE kWindowsMediaTemplate;
