// The file source for QuickTime movies: one pin per video and per sound track, seeking in
// seconds.
#pragma once

#include "CQuickTimeMovie.h"
#include "CSeekableSource.h"
#include "CSinkFileName.h"
#include "dshow_readers.h"
#include "IQuickTimeColor.h"

class CQuickTimePin;

class CQuickTimeSource : public CSeekableSource, public IFileSourceFilter {
public:
  CQuickTimeSource(LPUNKNOWN outer, HRESULT* result);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // A file that opens as no movie fails to load, and a loaded source takes no other file.
  STDMETHODIMP Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  // An empty name before a file is loaded.
  STDMETHODIMP GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

  double GetDuration() override;
  double GetCurrentPosition() override;
  double GetStopPosition() override;
  bool SetCurrentPosition(double seconds) override;
  bool SetStopPosition(double seconds) override;
  // Lets the pins halted by a seek go on from the new position.
  void Restart() override;

private:
  // Every pin of the source is a track's pin.
  CQuickTimePin* Pin(int index);
  // Sets every track's positions while holding every pin's lock.
  template <class Change> void ChangePositions(Change change);

  CSinkFileName mFileName;
  CQuickTimeMovie mMovie;
};
