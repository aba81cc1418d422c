// The system device enumerator: categories of devices and installed codecs, each device a
// moniker with a display name that binds to its filter and a property bag with its
// "FriendlyName"; and the DMO wrapper filter that makes a filter of a media object.
#pragma once

#include "com_unknown.h"
#include "com_variant.h"
#include "dshow_interfaces.h"

DEFINE_GUID(CLSID_SystemDeviceEnum, 0x62BE5D10, 0x60EB, 0x11D0, 0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86);
DEFINE_GUID(CLSID_VideoInputDeviceCategory, 0x860BB310, 0x5D01, 0x11D0, 0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE,
            0x86);
DEFINE_GUID(CLSID_AudioInputDeviceCategory, 0x33D9A762, 0x90C8, 0x11D0, 0xBD, 0x43, 0x00, 0xA0, 0xC9, 0x11, 0xCE,
            0x86);
DEFINE_GUID(CLSID_VideoCompressorCategory, 0x33D9A760, 0x90C8, 0x11D0, 0xBD, 0x43, 0x00, 0xA0, 0xC9, 0x11, 0xCE,
            0x86);
DEFINE_GUID(CLSID_AudioCompressorCategory, 0x33D9A761, 0x90C8, 0x11D0, 0xBD, 0x43, 0x00, 0xA0, 0xC9, 0x11, 0xCE,
            0x86);

DEFINE_GUID(IID_ICreateDevEnum, 0x29840822, 0x5B84, 0x11D0, 0xBD, 0x3B, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86);
DEFINE_GUID(IID_IEnumMoniker, 0x00000102, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IMoniker, 0x0000000F, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IBindCtx, 0x0000000E, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IPropertyBag, 0x55272A00, 0x42CB, 0x11CE, 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51);
DEFINE_GUID(IID_IErrorLog, 0x3127CA40, 0x446E, 0x11CE, 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51);

DEFINE_GUID(CLSID_DMOWrapperFilter, 0x94297043, 0xBD82, 0x4DFD, 0xB0, 0xDE, 0x81, 0x77, 0x73, 0x9C, 0x6D, 0x20);
DEFINE_GUID(IID_IDMOWrapperFilter, 0x52D6F586, 0x9F0F, 0x4824, 0x8F, 0xC8, 0xE3, 0x2C, 0xA0, 0x49, 0x30, 0xC2);
DEFINE_GUID(DMOCATEGORY_VIDEO_DECODER, 0x4A69B442, 0x28BE, 0x4991, 0x96, 0x9C, 0xB5, 0x00, 0xAD, 0xF5, 0xD8, 0xA8);
DEFINE_GUID(DMOCATEGORY_AUDIO_DECODER, 0x57F2DB8B, 0xE6BB, 0x4513, 0x9D, 0x43, 0xDC, 0xD2, 0xA6, 0x59, 0x31, 0x25);
DEFINE_GUID(DMOCATEGORY_AUDIO_ENCODER, 0x33D9A761, 0x90C8, 0x11D0, 0xBD, 0x43, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86);

#define CDEF_DEVMON_FILTER 0x2

struct IErrorLog : public IUnknown {
  STDMETHOD(AddError)(LPCOLESTR property, void* exception) PURE;
};

struct IPropertyBag : public IUnknown {
  // A VT_EMPTY variant takes the property's own type; the caller clears it afterwards.
  STDMETHOD(Read)(LPCOLESTR name, VARIANT* value, IErrorLog* log) PURE;
  STDMETHOD(Write)(LPCOLESTR name, VARIANT* value) PURE;
};

// Only the binding operations of monikers exist here; the others are never asked for.
struct IBindCtx : public IUnknown {};

struct IMoniker : public IUnknown {
  STDMETHOD(BindToObject)(IBindCtx* context, IMoniker* left, REFIID iid, void** object) PURE;
  // IID_IPropertyBag gives the device's properties.
  STDMETHOD(BindToStorage)(IBindCtx* context, IMoniker* left, REFIID iid, void** object) PURE;
  // The name is task memory that the caller frees with CoTaskMemFree.
  STDMETHOD(GetDisplayName)(IBindCtx* context, IMoniker* left, LPOLESTR* name) PURE;
};

struct IEnumMoniker : public IUnknown {
  STDMETHOD(Next)(ULONG count, IMoniker** monikers, ULONG* fetched) PURE;
  STDMETHOD(Skip)(ULONG count) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumMoniker** clone) PURE;
};

struct ICreateDevEnum : public IUnknown {
  // S_FALSE and no enumerator for a category without devices.
  STDMETHOD(CreateClassEnumerator)(REFCLSID category, IEnumMoniker** enumerator, DWORD flags) PURE;
};

struct IDMOWrapperFilter : public IUnknown {
  // Loads the media object of the class, which must be registered in the category.
  STDMETHOD(Init)(REFCLSID dmo, REFCLSID category) PURE;
};
