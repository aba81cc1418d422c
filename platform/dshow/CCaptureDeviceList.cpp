#include "CCaptureDeviceList.h"

#include <alsa/asoundlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The card name of a node that captures video; empty for any other node. A camera also
// shows metadata nodes, which answer the query but capture nothing.
std::string CaptureCardName(const std::string& path)
{
  int device = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (device < 0)
    return std::string();
  v4l2_capability capability{};
  bool answered = ioctl(device, VIDIOC_QUERYCAP, &capability) == 0;
  close(device);
  if (!answered)
    return std::string();
  unsigned capabilities =
      capability.capabilities & V4L2_CAP_DEVICE_CAPS ? capability.device_caps : capability.capabilities;
  if (!(capabilities & V4L2_CAP_VIDEO_CAPTURE))
    return std::string();
  const char* card = reinterpret_cast<const char*>(capability.card);
  return std::string(card, strnlen(card, sizeof(capability.card)));
}

// A hint's value, freed here; empty when the hint has none.
std::string HintValue(void* hint, const char* id, bool& present)
{
  char* value = snd_device_name_get_hint(hint, id);
  present = value != nullptr;
  std::string text = value ? value : "";
  std::free(value);
  return text;
}

} // namespace

std::vector<SCaptureDevice> CCaptureDeviceList::Video()
{
  std::vector<SCaptureDevice> devices;
  DIR* folder = opendir("/dev");
  if (!folder)
    return devices;
  while (const dirent* entry = readdir(folder)) {
    if (std::strncmp(entry->d_name, "video", 5) != 0)
      continue;
    std::string path = std::string("/dev/") + entry->d_name;
    std::string card = CaptureCardName(path);
    if (!card.empty())
      devices.push_back({"video4linux2", path, card, true});
  }
  closedir(folder);
  return devices;
}

std::vector<SCaptureDevice> CCaptureDeviceList::Audio()
{
  std::vector<SCaptureDevice> devices;
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints)
    return devices;
  for (void** hint = hints; *hint; ++hint) {
    bool named = false, described = false, directed = false;
    std::string name = HintValue(*hint, "NAME", named);
    std::string description = HintValue(*hint, "DESC", described);
    // A device without a direction both plays and records.
    std::string direction = HintValue(*hint, "IOID", directed);
    if (named && name.compare(0, 3, "hw:") == 0 && (!directed || direction == "Input"))
      devices.push_back({"alsa", name, described ? description : name, false});
  }
  snd_device_name_free_hint(hints);
  return devices;
}
