/*
 * Stores filter registrations as registry keys and reads them back. RegisterFilter packs the setup
 * data into one binary value beside the filter's name and class; ListFilters walks the same
 * Instance keys and unpacks that value through ReadRecord. Writer and reader share no record
 * declaration, so the field order in RegisterFilter and ReadRecord has to change together. The
 * object holds no state of its own: the registry is the only store.
 */
#include "CFilterMapper.h"

#include "RegistryTools.h"

#include <cstring>

namespace {

// These bits are stored in the registry, so giving one another value changes the meaning of
// records already written. A rendered output pin is stored as 1 | 2 = 3.
enum { kPinRendered = 1, kPinOutput = 2, kPinZero = 4, kPinMany = 8 };
// Both limits are checked on writing and on reading, so a record that RegisterFilter accepts is
// not refused for its counts later, and a damaged count cannot drive a long loop.
const DWORD kMaxPins = 256;
const DWORD kMaxTypes = 256;

// Low byte first whatever the machine's own order, to match CRecordReader::Word: 0x00200000 goes
// out as 00 00 20 00.
void PutWord(std::string& out, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    out += char((value >> (8 * i)) & 0xFF);
}

void PutGuid(std::string& out, const CLSID* guid)
{
  // An absent type is written as GUID_NULL, so each media type takes exactly 32 bytes and the
  // reader needs no marker for a missing one.
  const GUID& value = guid ? *guid : GUID_NULL;
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads the setup record back; the bytes are registry data and so outside input.
class CRecordReader {
public:
  // The reader points into the vector, which must stay alive and unresized while it is used. With
  // an empty vector both pointers are equal and the first Word fails.
  CRecordReader(const std::vector<BYTE>& bytes) : m_At(bytes.data()), m_End(bytes.data() + bytes.size()) {}
  bool Word(DWORD& value)
  {
    if (m_End - m_At < 4)
      return false;
    value = DWORD(m_At[0]) | DWORD(m_At[1]) << 8 | DWORD(m_At[2]) << 16 | DWORD(m_At[3]) << 24;
    m_At += 4;
    return true;
  }
  bool Guid(GUID& value)
  {
    if (m_End - m_At < 16)
      return false;
    memcpy(&value, m_At, sizeof value);
    m_At += 16;
    return true;
  }
  bool Text(std::string& value)
  {
    DWORD length;
    // The length is checked against the bytes left before the copy. On failure the length word may
    // already be consumed, so a caller has to give up rather than try again.
    if (!Word(length) || DWORD(m_End - m_At) < length)
      return false;
    value.assign(reinterpret_cast<const char*>(m_At), length);
    m_At += length;
    return true;
  }
  bool AtEnd() const { return m_At == m_End; }

private:
  const BYTE* m_At;
  const BYTE* m_End;
};

// Fills in merit and pins only; name and class are the caller's. After false the filter may be
// half filled and must be dropped. The shortest valid record, one without pins, is three words or
// 12 bytes.
bool ReadRecord(const std::vector<BYTE>& bytes, CRegisteredFilter& filter)
{
  CRecordReader reader(bytes);
  DWORD version, pins;
  // The || chain reads the fields in their stored order, so its terms cannot be rearranged.
  if (!reader.Word(version) || version != 1 || !reader.Word(filter.merit) || !reader.Word(pins) || pins > kMaxPins)
    return false;
  for (DWORD i = 0; i < pins; ++i) {
    CRegisteredPin pin;
    DWORD flags, types;
    if (!reader.Word(flags) || !reader.Text(pin.name) || !reader.Word(types) || types > kMaxTypes)
      return false;
    pin.rendered = (flags & kPinRendered) != 0;
    pin.output = (flags & kPinOutput) != 0;
    pin.zero = (flags & kPinZero) != 0;
    pin.many = (flags & kPinMany) != 0;
    for (DWORD t = 0; t < types; ++t) {
      GUID major, minor;
      if (!reader.Guid(major) || !reader.Guid(minor))
        return false;
      pin.types.emplace_back(major, minor);
    }
    filter.pins.push_back(std::move(pin));
  }
  // Bytes left over mean the counts did not describe the record, so it is refused as a whole.
  return reader.AtEnd();
}

// Registering and unregistering both find the key here, so a filter registered under an instance
// name must be unregistered with that same name; passing NULL then would address the key named
// after its class.
std::string InstanceKeyPath(const CLSID* category, LPCOLESTR instance, REFCLSID filter)
{
  return ClassKeyPath(category ? *category : CLSID_LegacyAmFilterCategory) + "\\Instance\\" +
         (instance ? NarrowText(instance) : GuidText(filter));
}

} // namespace

CFilterMapper::CFilterMapper(LPUNKNOWN outer) : CUnknown(NAME("Filter mapper"), outer) {}

HRESULT CFilterMapper::Create(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  CFilterMapper* mapper = new CFilterMapper(nullptr);
  // This reference keeps the object alive during the query. The release afterwards leaves the
  // caller's reference alone, or frees the object when the interface is not supported.
  mapper->NonDelegatingAddRef();
  HRESULT result = mapper->NonDelegatingQueryInterface(iid, object);
  mapper->NonDelegatingRelease();
  return result;
}

STDMETHODIMP CFilterMapper::NonDelegatingQueryInterface(REFIID iid, void** object)
{
  if (iid == IID_IFilterMapper2)
    return GetInterface(static_cast<IFilterMapper2*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

STDMETHODIMP CFilterMapper::CreateCategory(REFCLSID category, DWORD merit, LPCWSTR description)
{
  // A category is itself an entry under the category of categories, with its own class text as the
  // key name. An existing key is opened and its values are overwritten.
  std::string path = ClassKeyPath(CLSID_ActiveMovieCategories) + "\\Instance\\" + GuidText(category);
  HKEY key;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return E_FAIL;
  LONG status = SetTextValue(key, "FriendlyName", NarrowText(description));
  // Each value is written only if the one before succeeded, so status keeps the first error while
  // the key is still closed on every path.
  if (status == ERROR_SUCCESS)
    status = SetTextValue(key, "CLSID", GuidText(category));
  if (status == ERROR_SUCCESS)
    status = RegSetValueEx(key, "Merit", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&merit), sizeof merit);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

STDMETHODIMP CFilterMapper::UnregisterFilter(const CLSID* category, LPCOLESTR instance, REFCLSID filter)
{
  LONG status = DeleteKeyTree(HKEY_CLASSES_ROOT, InstanceKeyPath(category, instance, filter));
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

STDMETHODIMP CFilterMapper::RegisterFilter(REFCLSID filter, LPCWSTR name, IMoniker** moniker, const CLSID* category,
                                           LPCOLESTR instance, const REGFILTER2* data)
{
  // Cleared before the checks so that the caller finds NULL on the failure paths as well.
  if (moniker)
    *moniker = nullptr;
  if (!name || !data)
    return E_POINTER;
  // The version decides which pin array the structure carries; cPins and rgPins are the ones of
  // version 1.
  if (data->dwVersion != 1 || data->cPins > kMaxPins || (data->cPins && !data->rgPins))
    return E_INVALIDARG;
  // The record is completed before the key is created, so a bad pin returns without touching the
  // registry.
  std::string record;
  PutWord(record, 1);
  PutWord(record, data->dwMerit);
  PutWord(record, data->cPins);
  for (ULONG i = 0; i < data->cPins; ++i) {
    const REGFILTERPINS& pin = data->rgPins[i];
    if (pin.nMediaTypes > kMaxTypes || (pin.nMediaTypes && !pin.lpMediaType))
      return E_INVALIDARG;
    PutWord(record, (pin.bRendered ? kPinRendered : 0) | (pin.bOutput ? kPinOutput : 0) | (pin.bZero ? kPinZero : 0) |
                        (pin.bMany ? kPinMany : 0));
    std::string pinName = NarrowText(pin.strName);
    // The length is that of the narrowed text in bytes, with no terminator, which is what Text
    // takes back.
    PutWord(record, uint32_t(pinName.size()));
    record += pinName;
    PutWord(record, pin.nMediaTypes);
    for (UINT t = 0; t < pin.nMediaTypes; ++t) {
      PutGuid(record, pin.lpMediaType[t].clsMajorType);
      PutGuid(record, pin.lpMediaType[t].clsMinorType);
    }
  }
  HKEY key;
  std::string path = InstanceKeyPath(category, instance, filter);
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return E_FAIL;
  LONG status = SetTextValue(key, "FriendlyName", NarrowText(name));
  if (status == ERROR_SUCCESS)
    status = SetTextValue(key, "CLSID", GuidText(filter));
  // Written last: a new key whose registration stopped earlier has no record, and ListFilters
  // passes over it.
  if (status == ERROR_SUCCESS)
    status = RegSetValueEx(key, "FilterData", 0, REG_BINARY, reinterpret_cast<const BYTE*>(record.data()),
                           DWORD(record.size()));
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

STDMETHODIMP CFilterMapper::EnumMatchingFilters(IEnumMoniker** filters, DWORD, BOOL, DWORD, BOOL, DWORD, const GUID*,
                                                const void*, const GUID*, BOOL, BOOL, DWORD, const GUID*, const void*,
                                                const GUID*)
{
  if (!filters)
    return E_POINTER;
  *filters = nullptr;
  return E_NOTIMPL;
}

// Appends to the list without clearing it; a category that cannot be opened adds nothing.
void CFilterMapper::ListFilters(REFCLSID category, std::vector<CRegisteredFilter>& filters)
{
  std::string path = ClassKeyPath(category) + "\\Instance";
  HKEY instances;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &instances) != ERROR_SUCCESS)
    return;
  char name[256];
  DWORD size = sizeof name;
  for (DWORD i = 0; RegEnumKeyEx(instances, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i) {
    // RegEnumKeyEx replaces size with the length of the name it found. It is set back first thing,
    // so the continue below cannot leave a short size for the next name.
    size = sizeof name;
    HKEY key;
    if (RegOpenKeyEx(instances, name, 0, KEY_READ, &key) != ERROR_SUCCESS)
      continue;
    CRegisteredFilter filter;
    filter.name = GetTextValue(key, "FriendlyName");
    DWORD type = 0, length = 0;
    std::vector<BYTE> record;
    // The first query yields only type and length, the second fills the buffer. If either fails
    // the record stays empty, and ReadRecord refuses it.
    if (RegQueryValueEx(key, "FilterData", nullptr, &type, nullptr, &length) == ERROR_SUCCESS && type == REG_BINARY) {
      record.resize(length);
      if (RegQueryValueEx(key, "FilterData", nullptr, &type, record.data(), &length) != ERROR_SUCCESS)
        record.clear();
    }
    if (QzGuidFromString(GetTextValue(key, "CLSID").c_str(), &filter.clsid) && ReadRecord(record, filter))
      filters.push_back(std::move(filter));
    RegCloseKey(key);
  }
  RegCloseKey(instances);
}
