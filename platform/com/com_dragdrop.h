// OLE drag and drop inside the process: a drag source offers an IDataObject and answers
// whether the drag goes on; DoDragDrop follows the mouse and hands the data to the drop
// target registered for the window under the pointer.
#pragma once

#include "com_unknown.h"
#include "windows.h"

typedef DWORD DROPEFFECT;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4

#define DRAGDROP_S_DROP ((HRESULT)0x00040100)
#define DRAGDROP_S_CANCEL ((HRESULT)0x00040101)
#define DRAGDROP_S_USEDEFAULTCURSORS ((HRESULT)0x00040102)
#define DRAGDROP_E_NOTREGISTERED ((HRESULT)0x80040100)
#define DRAGDROP_E_ALREADYREGISTERED ((HRESULT)0x80040101)
#define DRAGDROP_E_INVALIDHWND ((HRESULT)0x80040102)
#define DV_E_FORMATETC ((HRESULT)0x80040064)
#define DV_E_TYMED ((HRESULT)0x80040069)

#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define DVASPECT_CONTENT 1

typedef struct tagPOINTL {
  LONG x;
  LONG y;
} POINTL;

typedef struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  void* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
} FORMATETC, *LPFORMATETC;

typedef struct tagSTGMEDIUM {
  DWORD tymed;
  HGLOBAL hGlobal;
  IUnknown* pUnkForRelease;
} STGMEDIUM, *LPSTGMEDIUM;

// Frees the medium's block unless an object stands for its release.
void ReleaseStgMedium(STGMEDIUM* medium);

DEFINE_GUID(IID_IDataObject, 0x0000010E, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IDropSource, 0x00000121, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IDropTarget, 0x00000122, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

struct IEnumFORMATETC;
struct IAdviseSink;
struct IEnumSTATDATA;

// GetData hands out a medium the caller releases.
struct IDataObject : public IUnknown {
  STDMETHOD(GetData)(FORMATETC* format, STGMEDIUM* medium) PURE;
  STDMETHOD(GetDataHere)(FORMATETC* format, STGMEDIUM* medium) PURE;
  STDMETHOD(QueryGetData)(FORMATETC* format) PURE;
  STDMETHOD(GetCanonicalFormatEtc)(FORMATETC* in, FORMATETC* out) PURE;
  STDMETHOD(SetData)(FORMATETC* format, STGMEDIUM* medium, BOOL release) PURE;
  STDMETHOD(EnumFormatEtc)(DWORD direction, IEnumFORMATETC** formats) PURE;
  STDMETHOD(DAdvise)(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) PURE;
  STDMETHOD(DUnadvise)(DWORD connection) PURE;
  STDMETHOD(EnumDAdvise)(IEnumSTATDATA** advises) PURE;

protected:
  ~IDataObject() = default;
};
typedef IDataObject* LPDATAOBJECT;

struct IDropSource : public IUnknown {
  // S_OK to go on, DRAGDROP_S_DROP to drop, DRAGDROP_S_CANCEL to give up.
  STDMETHOD(QueryContinueDrag)(BOOL escapePressed, DWORD keyState) PURE;
  STDMETHOD(GiveFeedback)(DWORD effect) PURE;

protected:
  ~IDropSource() = default;
};

// Points are screen points; effects come in as those the source allows.
struct IDropTarget : public IUnknown {
  STDMETHOD(DragEnter)(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) PURE;
  STDMETHOD(DragOver)(DWORD keyState, POINTL point, DWORD* effect) PURE;
  STDMETHOD(DragLeave)() PURE;
  STDMETHOD(Drop)(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) PURE;

protected:
  ~IDropTarget() = default;
};

HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
// Runs until the source drops or cancels; *effect is the target's answer to the drop.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect);
