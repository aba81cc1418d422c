#include "UDirectShowInterface.h"
#include "UDirectShowUtils.h"
#include "windows.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The version the probe answers in a test that wants an old machine; 0 lets the real probe
// answer.
unsigned long sProbeAnswer = 0;
std::vector<std::string> sMessages;

INT_PTR RecordMessage(QZPROMPT* prompt)
{
  sMessages.push_back(prompt->text);
  return IDOK;
}

} // namespace

// Stands in for the engine's probe inside this test program only; the real one answers
// unless a test has set an answer.
unsigned long UDirectShowUtils::GetDXVersion()
{
  if (sProbeAnswer)
    return sProbeAnswer;
  using Probe = unsigned long (*)();
  static Probe real = reinterpret_cast<Probe>(dlsym(RTLD_NEXT, "_ZN16UDirectShowUtils12GetDXVersionEv"));
  return real ? real() : 0;
}

class CheckValidVersionTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    sMessages.clear();
    mPrevious = QzSetPromptHandler(RecordMessage);
  }
  void TearDown() override
  {
    QzSetPromptHandler(mPrevious);
    sProbeAnswer = 0;
  }
  QZPROMPTPROC mPrevious = nullptr;
};

TEST_F(CheckValidVersionTest, ThisPlatformPassesSilently)
{
  EXPECT_TRUE(UDirectShowInterface::CheckValidVersion());
  EXPECT_TRUE(sMessages.empty());
}

TEST_F(CheckValidVersionTest, VersionsFromEightOnPassAndOlderOnesAreRefusedWithTheMessage)
{
  const struct {
    unsigned long version;
    bool valid;
  } cases[] = {{0x800, true}, {0x801, true}, {0x900, true}, {0x7FF, false}, {0x700, false}};
  for (const auto& c : cases) {
    sMessages.clear();
    sProbeAnswer = c.version;
    EXPECT_EQ(c.valid, UDirectShowInterface::CheckValidVersion()) << std::hex << c.version;
    if (c.valid) {
      EXPECT_TRUE(sMessages.empty());
    } else {
      ASSERT_EQ(1u, sMessages.size());
      EXPECT_EQ("This software requires DirectX 8.0 and above to run. Please install the latest version of DirectX.",
                sMessages[0]);
    }
  }
}
