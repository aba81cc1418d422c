/*
 * Tests the DirectX version check by feeding it versions through DXVersionProbe::answer and
 * catching its message with a prompt handler, which must be put back after each test.
 */
#include "UDirectShowInterface.h"
#include "DXVersionProbe.h"
#include "windows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sMessages;

// Answers the prompt at once, so no test waits for a user. A plain function has no fixture to
// write to, hence the global list.
INT_PTR RecordMessage(QZPROMPT* prompt)
{
  sMessages.push_back(prompt->text);
  return IDOK;
}

} // namespace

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
    DXVersionProbe::answer = 0;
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
    // 0x7FF and 0x800 lie directly on either side of the limit.
    unsigned long version;
    bool valid;
  } cases[] = {{0x800, true}, {0x801, true}, {0x900, true}, {0x7FF, false}, {0x700, false}};
  for (const auto& c : cases) {
    sMessages.clear();
    DXVersionProbe::answer = c.version;
    EXPECT_EQ(c.valid, UDirectShowInterface::CheckValidVersion()) << std::hex << c.version;
    if (c.valid) {
      EXPECT_TRUE(sMessages.empty());
    } else {
      // Stops on a wrong count, before the first message is read.
      ASSERT_EQ(1u, sMessages.size());
      EXPECT_EQ("This software requires DirectX 8.0 and above to run. Please install the latest version of DirectX.",
                sMessages[0]);
    }
  }
}
