// The capture hardware of the machine as its drivers list it: the video4linux2 cameras and
// the ALSA capture devices. Listing needs no libavdevice, which only a capture source that
// reads a device loads.
#pragma once

#include <string>
#include <vector>

// A capture input: the libavdevice input format that reads it, its device name and its
// description.
struct SCaptureDevice {
  std::string format;
  std::string device;
  std::string description;
  bool video;
};

class CCaptureDeviceList {
public:
  // The /dev/video nodes that capture video, described by their card names.
  static std::vector<SCaptureDevice> Video();
  // The ALSA "hw:" devices that can record, described by their hints.
  static std::vector<SCaptureDevice> Audio();
};
