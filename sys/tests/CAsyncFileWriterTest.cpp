/*
 * Runs the file writer against a real temporary file and compares what lands on disk with what was
 * written. The parameterised tests run once with hand-over mode off and once with it on; a
 * separate test covers a file that cannot be opened.
 */
#include "CAsyncFileWriter.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Sets the protected mode flag before the writer is created or opened, and lets tests write
// strings.
class CModeFileWriter : public CAsyncFileWriter {
public:
  explicit CModeFileWriter(bool handOver) { mHandOverMode = handOver; }
  bool Write(const std::string& text)
  {
    return WriteData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
};

struct SMode {
  const char* name;
  bool handOver;
};

void PrintTo(const SMode& test, std::ostream* out)
{
  *out << test.name;
}

class CAsyncFileWriterTest : public testing::TestWithParam<SMode> {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/qz-async-writer-XXXXXX";
    // mkstemp puts the final name into the array and creates the file. Only the name is kept, so
    // the writer opens the file itself.
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    mPath = pattern;
  }
  void TearDown() override { unlink(mPath.c_str()); }

  std::string Contents() const
  {
    std::ifstream in(mPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Store(const std::string& text) const { std::ofstream(mPath, std::ios::binary) << text; }

  std::string mPath;
};

TEST_P(CAsyncFileWriterTest, TenMebibytesInUnevenBlocksComeOutWhole)
{
  CModeFileWriter writer(GetParam().handOver);
  writer.SetFilePath(mPath.c_str(), true);
  ASSERT_TRUE(writer.Create());
  ASSERT_TRUE(writer.Open());
  // The fixed seed gives the same block sizes and bytes on every run.
  std::minstd_rand numbers(7);
  std::string expected;
  const size_t total = 10u << 20;
  while (expected.size() < total) {
    // Blocks run from 1 to 300000 bytes; the last is cut so that the total is exactly 10485760.
    size_t size = std::min<size_t>(total - expected.size(), 1 + numbers() % 300000);
    std::string block(size, '\0');
    for (char& c : block)
      c = char(numbers());
    expected += block;
    ASSERT_TRUE(writer.Write(block));
  }
  // Checked before Close: the position counts all bytes accepted so far.
  EXPECT_EQ(writer.GetPosition(), total);
  writer.Close();
  EXPECT_FALSE(writer.IsOpen());
  // Compared as a bool, so a failure does not print megabytes of binary data.
  EXPECT_TRUE(Contents() == expected) << "the file differs from what was written";
}

TEST_P(CAsyncFileWriterTest, AppendingStartsAtTheExistingSize)
{
  Store(std::string(5000, 'o'));
  CModeFileWriter writer(GetParam().handOver);
  writer.SetFilePath(mPath.c_str(), false);
  writer.Create();
  ASSERT_TRUE(writer.Open());
  EXPECT_EQ(writer.GetPosition(), 5000ul);
  ASSERT_TRUE(writer.Write("new"));
  // A second write shows that the position moves on after the first instead of returning to the
  // old end.
  ASSERT_TRUE(writer.Write(" end"));
  writer.Close();
  EXPECT_EQ(Contents(), std::string(5000, 'o') + "new end");
}

TEST_P(CAsyncFileWriterTest, OverwritingStartsAnew)
{
  // Much longer than the new text, so old bytes left behind would show.
  Store(std::string(5000, 'o'));
  CModeFileWriter writer(GetParam().handOver);
  writer.SetFilePath(mPath.c_str(), true);
  writer.Create();
  ASSERT_TRUE(writer.Open());
  ASSERT_TRUE(writer.Write("fresh"));
  writer.Close();
  EXPECT_EQ(Contents(), "fresh");
  char path[MAX_PATH];
  writer.GetFilePath(path);
  EXPECT_EQ(std::string(path), mPath);
}

INSTANTIATE_TEST_SUITE_P(Modes, CAsyncFileWriterTest, testing::Values(SMode{"Queueing", false}, SMode{"HandOver", true}));

TEST(CAsyncFileWriter, UnopenableFileFailsAndWritesNeverWaitForEver)
{
  CAsyncFileWriter writer;
  writer.SetFilePath("/tmp/qz-no-such-folder/file.bin", true);
  writer.Create();
  EXPECT_FALSE(writer.Open());
  const unsigned char bytes[] = {1, 2, 3};
  // Three writes outnumber the two buffers, so a writer that waited for a buffer to be freed would
  // hang here.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(writer.WriteData(bytes, sizeof bytes)) << i;
  writer.Close();
}

} // namespace
