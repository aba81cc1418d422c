// A filter module with the test source and sink, registered through the base classes.
#include "TestFilters.h"

namespace {

// The null subtype stands for any kind of video.
const AMOVIESETUP_MEDIATYPE kVideoType = {&MEDIATYPE_Video, &GUID_NULL};
const AMOVIESETUP_PIN kSourcePins[] = {
    {const_cast<LPWSTR>(u"Output"), FALSE, TRUE, FALSE, FALSE, &GUID_NULL, nullptr, 1, &kVideoType}};
const AMOVIESETUP_PIN kSinkPins[] = {
    {const_cast<LPWSTR>(u"Input"), TRUE, FALSE, FALSE, FALSE, &GUID_NULL, nullptr, 1, &kVideoType}};
// This merit keeps the source out of automatic graph building, while the sink's normal merit lets
// it be chosen.
const AMOVIESETUP_FILTER kSourceSetup = {&CLSID_TestSource, u"Test Source", MERIT_DO_NOT_USE, 1, kSourcePins};
const AMOVIESETUP_FILTER kSinkSetup = {&CLSID_TestSink, u"Test Sink", MERIT_NORMAL, 1, kSinkPins};

} // namespace

// The base classes look for this table and its count under these exact names, both to create
// filters and to register them.
CFactoryTemplate g_Templates[] = {
    {u"Test Source", &CLSID_TestSource, CTestSource::CreateInstance, nullptr, &kSourceSetup},
    {u"Test Sink", &CLSID_TestSink, CTestSink::CreateInstance, nullptr, &kSinkSetup},
};
int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

QZ_SERVER_EXPORT HRESULT DllRegisterServer()
{
  // TRUE registers the filters in g_Templates, and FALSE below removes them.
  return AMovieDllRegisterServer2(TRUE);
}

QZ_SERVER_EXPORT HRESULT DllUnregisterServer()
{
  return AMovieDllRegisterServer2(FALSE);
}
