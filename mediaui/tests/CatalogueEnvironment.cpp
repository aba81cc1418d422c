#include "CatalogueEnvironment.h"

#include "CCaptureFilter.h"
#include "CWindowsMediaSystem.h"

#include <gtest/gtest.h>

namespace {

class CCatalogueEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // A thread that already has COM gets S_FALSE, which fails here too; the catalogue is then not
    // made.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    mCatalogue = new CWindowsMediaSystem;
  }
  void TearDown() override
  {
    // The catalogue goes before COM does, so that interfaces it may hold can still be released.
    delete mCatalogue;
    CoUninitialize();
  }

private:
  CWindowsMediaSystem* mCatalogue = nullptr;
};

// The initialiser runs before main, ahead of the tests; GoogleTest owns the environment and
// deletes it.
const ::testing::Environment* const sEnvironment = ::testing::AddGlobalTestEnvironment(new CCatalogueEnvironment);

// A capture filter whose inputs are given names, in place of a sound card.
class CListedCapture : public CAudioCapture {
public:
  CListedCapture(CDirectShowGraph* graph, const std::vector<std::string>& connectors)
      : CAudioCapture(graph, "Audio Capture"), mConnectors(connectors)
  {
  }
  bool Create() override
  {
    for (const std::string& name : mConnectors) {
      auto* connector = new CCaptureConnector;
      connector->SetName(name.c_str());
      AddAudioConnector(connector);
    }
    return true;
  }

private:
  std::vector<std::string> mConnectors;
};

class CListedDevice : public CAudioCaptureDevice {
public:
  explicit CListedDevice(const std::vector<std::string>& connectors) : mConnectors(connectors) {}
  CCaptureFilter* CreateCaptureFilter() override { return new CListedCapture(GetGraph(), mConnectors); }

private:
  std::vector<std::string> mConnectors;
};

}  // namespace

CDirectShowSystem& Catalogue()
{
  return *CDirectShowSystem::sSystem;
}

StFakeAudioCompressor::StFakeAudioCompressor(const char* name, const std::vector<SAudioFormat>& formats)
    : mCompressor(Catalogue().CreateAudioCompressor(name))
{
  for (const SAudioFormat& format : formats) {
    auto* setting = new CAudioCompressorSetting;
    setting->SetSampleRate(format.rate);
    setting->SetChannelCount(format.channels);
    setting->SetBitsPerSample(format.bits);
    setting->SetBitrate(format.bitrate);
    mCompressor->AddSetting(setting);
  }
}

StFakeAudioCompressor::~StFakeAudioCompressor()
{
  // Taken out of the catalogue first, so that the list does not point at a deleted compressor.
  Catalogue().RemoveAudioCompressor(mCompressor);
  delete mCompressor;
}

StFakeAudioDevice::StFakeAudioDevice(const char* name, const std::vector<std::string>& connectors)
    : mDevice(new CListedDevice(connectors))
{
  mDevice->SetDeviceName(name);
  mDevice->SetDisplayName(name);
  Catalogue().AddAudioDevice(mDevice);
}

StFakeAudioDevice::~StFakeAudioDevice()
{
  Catalogue().RemoveAudioDevice(mDevice);
  delete mDevice;
}
