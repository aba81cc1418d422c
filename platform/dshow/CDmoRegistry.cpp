/*
 * Holds the fixed table of decoding media objects and offers those whose codecs are present. At
 * start-up the usable ones are registered as classes whose factories create a CDmoDecoder for
 * their table row. Find and Installed answer from a filtered list of pointers into the same table,
 * so the entries they return stay valid for the whole run. Both paths use HasDecoders, which keeps
 * registered classes and listed objects in step.
 */
#include "CDmoRegistry.h"

#include "CDmoDecoder.h"
#include "dshow_devices.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <iterator>
#include <vector>

namespace {

// A FOURCC has its first character in the lowest byte: 0x57 is the W of WMV1 and 0x31 its 1.
const SDmoCompression kWindowsMediaVideo[] = {
    {0x31564D57 /* WMV1 */, AV_CODEC_ID_WMV1},
    {0x32564D57 /* WMV2 */, AV_CODEC_ID_WMV2},
    {0x33564D57 /* WMV3 */, AV_CODEC_ID_WMV3},
};
const SDmoCompression kMpeg4[] = {{0x3234504D /* MP42 */, AV_CODEC_ID_MSMPEG4V2}};
const SDmoCompression kMpeg43[] = {{0x3334504D /* MP43 */, AV_CODEC_ID_MSMPEG4V3}};
const SDmoCompression kMpeg4s[] = {
    {0x5334504D /* MP4S */, AV_CODEC_ID_MPEG4},
    {0x3253344D /* M4S2 */, AV_CODEC_ID_MPEG4},
};
const SDmoCompression kWindowsMediaAudio[] = {{0x160, AV_CODEC_ID_WMAV1}, {0x161, AV_CODEC_ID_WMAV2}};
const SDmoCompression kWindowsMediaSpeech[] = {{0x000A, AV_CODEC_ID_WMAVOICE}};

// Supplies the last two fields of an entry together, so the count cannot drift from the table. It
// needs a real array, as std::size does not accept a pointer.
#define QZ_COMPRESSIONS(table) table, int(std::size(table))

const SDmoEntry kMediaObjects[] = {
    {&CLSID_CWMVDecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true,
     QZ_COMPRESSIONS(kWindowsMediaVideo)},
    {&CLSID_CMpeg4DecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true, QZ_COMPRESSIONS(kMpeg4)},
    {&CLSID_CMpeg43DecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true, QZ_COMPRESSIONS(kMpeg43)},
    {&CLSID_CMpeg4sDecMediaObject, &DMOCATEGORY_VIDEO_DECODER, true, QZ_COMPRESSIONS(kMpeg4s)},
    {&CLSID_CWMADecMediaObject, &DMOCATEGORY_AUDIO_DECODER, false,
     QZ_COMPRESSIONS(kWindowsMediaAudio)},
    {&CLSID_CWMSPDecMediaObject, &DMOCATEGORY_AUDIO_DECODER, false,
     QZ_COMPRESSIONS(kWindowsMediaSpeech)},
};

// A media object is installed when libavcodec decodes every compression it takes.
bool HasDecoders(const SDmoEntry& entry)
{
  // One missing codec hides the whole object: without WMV3, the object for WMV1 and WMV2 is not
  // installed either.
  for (int i = 0; i < entry.compressionCount; ++i)
    if (!avcodec_find_decoder(entry.compressions[i].codec))
      return false;
  return true;
}

const std::vector<const SDmoEntry*>& InstalledObjects()
{
  // Built on first use and then kept, in table order.
  static const std::vector<const SDmoEntry*> installed = [] {
    std::vector<const SDmoEntry*> entries;
    for (const SDmoEntry& entry : kMediaObjects)
      if (HasDecoders(entry))
        entries.push_back(&entry);
    return entries;
  }();
  return installed;
}

// A factory function has no parameter for the entry, so each table index gets a function of its
// own.
template <int TIndex>
HRESULT CreateMediaObject(LPUNKNOWN outer, REFIID iid, LPVOID* object)
{
  return CDmoDecoder::Create(kMediaObjects[TIndex], outer, iid, object);
}

// Row i must belong to kMediaObjects[i], because the registration below tests one and adds the
// other. The assertion compares only the counts, so a reordering has to be made by hand in both.
const QZ_CLASS_ENTRY kFactories[] = {
    {kMediaObjects[0].clsid, CreateMediaObject<0>}, {kMediaObjects[1].clsid, CreateMediaObject<1>},
    {kMediaObjects[2].clsid, CreateMediaObject<2>}, {kMediaObjects[3].clsid, CreateMediaObject<3>},
    {kMediaObjects[4].clsid, CreateMediaObject<4>}, {kMediaObjects[5].clsid, CreateMediaObject<5>},
};
static_assert(std::size(kFactories) == std::size(kMediaObjects), "one factory per media object");

// Only the installed media objects become classes.
const bool sRegistered = [] {
  // Static, so that the array handed to QzRegisterClasses still exists after this function
  // returns.
  static std::vector<QZ_CLASS_ENTRY> classes;
  for (size_t i = 0; i < std::size(kMediaObjects); ++i)
    if (HasDecoders(kMediaObjects[i]))
      classes.push_back(kFactories[i]);
  QzRegisterClasses(classes.data(), int(classes.size()));
  return true;
}();

} // namespace

const SDmoEntry* CDmoRegistry::Find(REFCLSID dmo, REFCLSID category)
{
  // Both must match: a known class asked for under another category gives NULL.
  for (const SDmoEntry* entry : InstalledObjects())
    if (*entry->clsid == dmo && *entry->category == category)
      return entry;
  return nullptr;
}

const SDmoEntry* CDmoRegistry::Installed(int index)
{
  const std::vector<const SDmoEntry*>& installed = InstalledObjects();
  return index >= 0 && size_t(index) < installed.size() ? installed[size_t(index)] : nullptr;
}
