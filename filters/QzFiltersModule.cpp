// The module's class table and its registration exports.
#include "CQuickTimeSource.h"
#include "CScreenCapturePropertyPage.h"
#include "CScreenCaptureSource.h"
#include "CStillPicturesSource.h"
#include "TNewComObject.h"

namespace {

const AMOVIESETUP_MEDIATYPE kVideoType = {&MEDIATYPE_Video, &GUID_NULL};
// One output pin, exactly one instance, to no particular filter.
const AMOVIESETUP_PIN kOutputPin[] = {
    {const_cast<LPWSTR>(u"Output"), FALSE, TRUE, FALSE, FALSE, &GUID_NULL, nullptr, 1, &kVideoType}};
// Merit "do not use": intelligent connection never picks the sources by itself.
const AMOVIESETUP_FILTER kQuickTimeSetup = {&CLSID_QuickTimeSource, u"Quorvane QuickTime Decoder", MERIT_DO_NOT_USE, 1,
                                            kOutputPin};
const AMOVIESETUP_FILTER kScreenCaptureSetup = {&CLSID_ScreenCaptureSource, u"Quorvane Screen Capture",
                                                MERIT_DO_NOT_USE, 1, kOutputPin};
const AMOVIESETUP_FILTER kStillPicturesSetup = {&CLSID_StillPicturesSource, u"Quorvane Still Pictures",
                                                MERIT_DO_NOT_USE, 1, kOutputPin};

} // namespace

CFactoryTemplate g_Templates[] = {
    {u"Quorvane QuickTime Decoder", &CLSID_QuickTimeSource, TNewComObject<CQuickTimeSource>, nullptr,
     &kQuickTimeSetup},
    {u"Quorvane Screen Capture", &CLSID_ScreenCaptureSource, TNewComObject<CScreenCaptureSource>, nullptr,
     &kScreenCaptureSetup},
    {u"Quorvane Still Pictures", &CLSID_StillPicturesSource, TNewComObject<CStillPicturesSource>, nullptr,
     &kStillPicturesSetup},
    // A COM class of the module, not a filter.
    {u"Screen Capture", &CLSID_ScreenCapturePropertyPage, TNewComObject<CScreenCapturePropertyPage>, nullptr, nullptr},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

QZ_SERVER_EXPORT HRESULT DllRegisterServer()
{
  return AMovieDllRegisterServer2(TRUE);
}

QZ_SERVER_EXPORT HRESULT DllUnregisterServer()
{
  return AMovieDllRegisterServer2(FALSE);
}
