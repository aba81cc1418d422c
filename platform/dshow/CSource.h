// A source filter that owns its output pins, and the output pin whose own thread fills and
// delivers one sample after another.
#pragma once

#include "CAMThread.h"
#include "CBasePin.h"

class CSourceStream;

class CSource : public CBaseFilter {
public:
  CSource(const TCHAR* name, LPUNKNOWN outer, CLSID clsid, HRESULT* result);
  CSource(const TCHAR* name, LPUNKNOWN outer, CLSID clsid);
  // Deletes the pins that are left.
  virtual ~CSource();

  int GetPinCount() override;
  CBasePin* GetPin(int index) override;
  CCritSec* pStateLock() { return &m_cStateLock; }
  // Called by the pins as they are made and destroyed.
  HRESULT AddPin(CSourceStream* pin);
  HRESULT RemovePin(CSourceStream* pin);
  // The index of a pin, or -1.
  int FindPinNumber(IPin* pin);

protected:
  int m_iPins = 0;
  CSourceStream** m_paStreams = nullptr;
  CCritSec m_cStateLock;
};

class CSourceStream : public CAMThread, public CBaseOutputPin {
public:
  CSourceStream(const TCHAR* objectName, HRESULT* result, CSource* filter, LPCWSTR name);
  virtual ~CSourceStream();

protected:
  // Fills one sample: S_OK delivers it, S_FALSE ends the stream, an error ends it and
  // reports EC_ERRORABORT with the error.
  virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
  // Run on the streaming thread as it starts and ends, and before samples flow.
  virtual HRESULT OnThreadCreate() { return S_OK; }
  virtual HRESULT OnThreadDestroy() { return S_OK; }
  virtual HRESULT OnThreadStartPlay() { return S_OK; }

public:
  // Starts the thread when the filter leaves the stopped state, and ends it when it stops.
  HRESULT Active() override;
  HRESULT Inactive() override;

  enum Command { CMD_INIT, CMD_PAUSE, CMD_RUN, CMD_STOP, CMD_EXIT };
  HRESULT Init() { return HRESULT(CallWorker(CMD_INIT)); }
  HRESULT Exit() { return HRESULT(CallWorker(CMD_EXIT)); }
  HRESULT Run() { return HRESULT(CallWorker(CMD_RUN)); }
  HRESULT Pause() { return HRESULT(CallWorker(CMD_PAUSE)); }
  HRESULT Stop() { return HRESULT(CallWorker(CMD_STOP)); }

  // The pin's types: one through GetMediaType(CMediaType*), or a list through the
  // positional form.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  virtual HRESULT GetMediaType(CMediaType* type);

protected:
  DWORD ThreadProc() override;
  virtual HRESULT DoBufferProcessingLoop();
  Command GetRequest() { return Command(CAMThread::GetRequest()); }
  BOOL CheckRequest(Command* command);

  CSource* m_pFilter;
};
