// What the media file lists share: a file is tested by building a playback graph for it,
// it is taken when the graph has the stream the list needs, and its row shows what the
// graph found. A double click opens the row's file with the desktop. The caller sets the
// playback administrator; without one nothing is added.
#pragma once

#include "CFileListControl.h"
#include "CFilePlaybackAdministrator.h"

#include <span>

class CMediaListControl : public CFileListControl {
public:
  // The strip of the two 16 by 15 row icons: an audio file and a video file.
  static const UINT kIconStrip = 11002;
  enum { kAudioIcon = 0, kVideoIcon = 1 };

  ~CMediaListControl() override = default;

  // The administrator belongs to the caller.
  void SetPlaybackAdministrator(CFilePlaybackAdministrator* player) { mPlayer = player; }
  CFilePlaybackAdministrator* GetPlaybackAdministrator() const { return mPlayer; }

  void CreateListHeaders() override;
  UINT GetImageListResource(int& cx, int& cy) override;
  // Name (the full path for a tool tip), target, duration, sample rate, channels, bits.
  CString GetObjectText(CPersistObject* object, int column, bool toolTip) override;
  long GetObjectImage(CPersistObject* object) override;

  // False without an administrator, when no graph plays the file, or when the graph lacks
  // the list's stream.
  bool AddFile(const char* path) override;
  // Nothing without an administrator.
  void Add() override;

  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;

protected:
  struct SColumn {
    const char* name;
    int width;
  };
  struct SFilter {
    const char* pattern;
    const char* label;
  };
  struct SKind {
    const char* rejectedHeading;
    // Video files only, else any file with sound.
    bool needsVideo;
    // A double click also selects the row.
    bool selectOnDoubleClick;
    std::span<const SColumn> columns;
    std::span<const SFilter> filters;
  };
  // What a row shows of its item.
  struct SMedia {
    CString path;
    CString target;
    double duration = 0.0;
    unsigned long sampleRate = 0;
    unsigned short channelCount = 0;
    unsigned short bitsPerSample = 0;
    unsigned short width = 0;
    unsigned short height = 0;
    EVideoType videoType = kVideoNotSet;
  };

  // The sound formats, in the prompt's order, and the first columns of every list.
  static const SFilter kSoundFilters[10];
  static const SFilter kMovieFilters[4];
  static const SColumn kAudioColumns[6];

  explicit CMediaListControl(const SKind& kind);

  // False for an item the list does not show.
  virtual bool GetMedia(CPersistObject* object, SMedia& media) = 0;
  // Makes the item from what the graph found and appends it to the displayed object's
  // list; false when no object is displayed.
  virtual bool AppendItem(CFilePlaybackAdministrator& player) = 0;

  // The window accepts dropped files and shows tool tips.
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDblclk(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

private:
  const SKind& mKind;
  CFilePlaybackAdministrator* mPlayer = nullptr;
};
