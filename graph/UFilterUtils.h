// The data model's container, video and audio types turned into the wrappers of the filters
// that read, decode, encode and write them, and the video codecs' dialogs.
#pragma once

#include "MediaKinds.h"

class CAudioDecoderFilter;
class CAudioEncoderFilter;
class CDirectShowGraph;
class CMultiplexerFilter;
class CSplitterFilter;
class CVideoDecoderFilter;
class CVideoEncoderFilter;

class UFilterUtils {
public:
  // A new wrapper, not created yet, under its table name, which the caller deletes; NULL for
  // a type without a row and for any index but 0.
  static CSplitterFilter* CreateSplitter(CDirectShowGraph* graph, ESplitterType type, unsigned short index);
  static CMultiplexerFilter* CreateMultiplexer(CDirectShowGraph* graph, ESplitterType type, unsigned short index);
  static CVideoDecoderFilter* CreateVideoDecoder(CDirectShowGraph* graph, EVideoType type, unsigned short index);
  static CAudioDecoderFilter* CreateAudioDecoder(CDirectShowGraph* graph, EAudioType type, unsigned short index);
  static CVideoEncoderFilter* CreateVideoEncoder(CDirectShowGraph* graph, EVideoType type, unsigned short index);
  static CAudioEncoderFilter* CreateAudioEncoder(CDirectShowGraph* graph, EAudioType type, unsigned short index);

  // Each loads the codec outside any graph, asks it and unloads it again; false when the
  // codec is not installed.
  static bool HasAboutDialog(EVideoType type);
  static bool HasSettingDialog(EVideoType type);
  static void PromptVideoAbout(EVideoType type);
  static void PromptVideoSetting(EVideoType type);
};
