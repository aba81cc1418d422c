// The slide show document's stored form, byte for byte, and documents that must not load.
#include "CSlideShow.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"
#include "SampleShow.h"
#include "UPersistUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty vector and no error. Binary mode keeps the bytes
// from being translated on the way in.
std::vector<unsigned char> ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
  std::ofstream out(path, std::ios::binary);
  // The stream closes when the function returns, so the bytes are written out before a test loads
  // the file.
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string TemporaryPath(const char* name)
{
  // The process id in the name keeps test runs at the same time from overwriting each other's
  // files.
  return (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".ptv")).string();
}

// Overwrites four bytes in place, so offset + 4 must not pass the end. The value goes through
// CPlainWriter to get the same byte order as the rest of the document.
void PatchLong(std::vector<unsigned char>& plain, size_t offset, uint32_t value)
{
  std::vector<unsigned char> bytes = CPlainWriter().Long(value).Bytes();
  std::memcpy(plain.data() + offset, bytes.data(), bytes.size());
}

// A slide takes 53 bytes besides the characters of its path, so a path of ten characters makes 63.
size_t StoredSlideSize(const SSampleSlide& slide)
{
  return 53 + std::strlen(slide.path);
}

// Where the sample show's slide count lies in its plain bytes.
size_t SampleSlideCountOffset(size_t plainSize)
{
  size_t slides = 0;
  for (const SSampleSlide& slide : kSampleSlides)
    slides += StoredSlideSize(slide);
  // The slides come last in the document and their count is the four bytes right before them.
  // Counting back from the end avoids the strings of varying length in front. It holds only for an
  // undamaged sample show in plain form.
  return plainSize - slides - 4;
}

// The expected plain bytes of a show, written item by item in document order.
std::vector<unsigned char> ExpectedDocument(const CSlideShow& show)
{
  const CVideoInput& input = show.GetVideoInput();
  const CAudioInfo& audio = input.GetAudioInfo();
  const CVideoInfo& video = input.GetVideoInfo();
  const CVideoType& type = show.GetVideoType();
  const CAudioCodec& codec = type.GetAudioCodec();
  // Through this reference GetAudioType is looked up in CAudioInfo and not in the codec. The
  // record stores both values, this one first and the codec's own after the sample format.
  const CAudioInfo& codecInfo = codec;
  const CWmCodec& wm = type.GetWmCodec();
  const CVideoOutput& output = type.GetVideoOutput();
  const CVideoCodec& videoCodec = type.GetVideoCodec();

  CPlainWriter w;
  w.Header(show);
  w.Header(show.GetInputFile()).String(show.GetInputFile().GetFilePath().Str());
  w.Header(show.GetOutputFile()).String(show.GetOutputFile().GetFilePath().Str());
  w.Header(input).Long(input.GetSplitterType()).Double(input.GetDuration());
  w.Header(audio).Long(audio.GetAudioType()).Long(audio.GetSampleRate());
  w.Short(audio.GetChannelCount()).Short(audio.GetBitsPerSample());
  // The input's duration is written a second time, after the audio fields, so both places must
  // hold the same number.
  w.Double(input.GetDuration());
  w.Header(video).Short(video.GetWidth()).Short(video.GetHeight()).Double(video.GetAspectRatio());
  w.Long(video.GetVideoType()).Double(video.GetFrameRate()).Double(video.GetOriginalAspectRatio());
  w.Header(type).Long(type.GetSplitterType());
  w.Header(codec).Long(codecInfo.GetAudioType()).Long(codec.GetSampleRate());
  w.Short(codec.GetChannelCount()).Short(codec.GetBitsPerSample());
  w.Long(codec.GetAudioType()).Long(codec.GetBitrate()).Byte(codec.GetAsIs()).Byte(codec.GetKeepInfo());
  w.Header(wm).Short(wm.GetVersion()).String(wm.GetProfile().Str());
  w.Header(output).Short(output.GetWidth()).Short(output.GetHeight()).Double(output.GetAspectRatio());
  w.Long(output.GetVideoType()).Double(output.GetFrameRate()).Double(output.GetOriginalAspectRatio());
  w.Byte(output.GetKeepSize()).Byte(output.GetKeepFrameRate()).Byte(output.GetRegulateTimecode());
  w.Long(output.GetScaling());
  w.Header(videoCodec).Long(videoCodec.GetVideoType()).Byte(videoCodec.GetQuality()).Byte(videoCodec.GetAsIs());
  w.Double(show.GetSlideDuration());
  w.Header(show.GetSlides()).Long(show.GetSlideCount());
  for (int i = 0; i < show.GetSlideCount(); ++i) {
    const CSlideInfo* slide = show.GetSlide(i);
    // Each slide starts with its type code before the header, because the list has to know what to
    // create. The fixed parts above need no code, as they already exist when a load begins.
    w.Long('slid').Header(*slide).Short(slide->GetWidth()).Short(slide->GetHeight()).Double(slide->GetAspectRatio());
    w.Header(slide->GetImageFile()).String(slide->GetImageFile().GetFilePath().Str());
    w.Double(slide->GetDuration());
  }
  return w.Bytes();
}

TEST(SlideShowDocumentTest, AnEmptyShowIs308Bytes)
{
  CSlideShow show;
  std::vector<unsigned char> plain = PlainBytes(show);

  EXPECT_EQ(plain, ExpectedDocument(show));
  // The comparison above reads the show through its getters and says nothing about the total, so
  // the size is fixed here. The stored form below must have the same length as the plain one.
  EXPECT_EQ(plain.size(), 308u);
  EXPECT_EQ(StoredBytes(show).size(), 308u);
}

TEST(SlideShowDocumentTest, EachSlideAdds53BytesAndItsPath)
{
  CSlideShow show;
  auto* slide = new CSlideInfo;
  slide->GetImageFile().SetFilePath("/p/ab.jpeg");
  show.AddSlide(slide);
  // The path "/p/ab.jpeg" has ten characters, so the show grows from 308 to 371 bytes.
  EXPECT_EQ(PlainBytes(show).size(), 308u + 53 + 10);

  BuildSampleShow(show);
  // The sample is built on top of the slide already added, so its 53 + 10 bytes still count. The
  // three strings are empty in the 308 bytes of a new show, and each adds just its characters.
  size_t expected = 308 + 53 + 10 + std::strlen("/home/ann/music/theme.wav") + std::strlen("/home/ann/videos/holiday.wmv") +
                    std::strlen("Windows Media Video 8 for Local Area Network (384 Kbps)");
  for (const SSampleSlide& sample : kSampleSlides)
    expected += 53 + std::strlen(sample.path);
  std::vector<unsigned char> plain = PlainBytes(show);
  EXPECT_EQ(plain, ExpectedDocument(show));
  EXPECT_EQ(plain.size(), expected);
}

TEST(SlideShowDocumentTest, SaveLoadSaveGivesTheSameBytes)
{
  CSlideShow show;
  BuildSampleShow(show);
  CPersistStorage storage;
  show.Save(storage);
  std::vector<unsigned char> first = StoredBytes(storage);

  CSlideShow loaded;
  // The target starts with a path, a flag and a slide of its own, so that anything the load fails
  // to replace shows up in the bytes or the codes.
  loaded.GetInputFile().SetFilePath("/music/previous.wav");
  loaded.SetAutoDuration(true);
  loaded.AddSlide(new CSlideInfo);
  CChangeRecorder ofList{&loaded.GetSlides()};
  CChangeRecorder ofShow{&loaded, &loaded.GetInputFile(), &loaded.GetVideoType()};
  loaded.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  EXPECT_EQ(StoredBytes(loaded), first);
  // Loading stores values without setters; only the list announces its items.
  EXPECT_EQ(ofList.Codes(), (Codes{"lisv", "lisu", "lisu", "lisu"}));
  EXPECT_TRUE(ofShow.Codes().empty());
  // The flag is not part of the document, so the value set before the load survives it.
  EXPECT_TRUE(loaded.GetAutoDuration());
  ASSERT_EQ(loaded.GetSlideCount(), 3);
  EXPECT_EQ(loaded.GetSlide(1)->GetAspectRatio(), 16.0 / 9.0);
  EXPECT_EQ(loaded.GetSlide(2)->GetImageFile().GetFilePath(), "C:\\Pictures\\old.bmp");
  EXPECT_EQ(loaded.GetSlide(2)->GetDuration(), 4.0);
  EXPECT_EQ(loaded.GetVideoType().GetWmCodec().GetProfile(), "Windows Media Video 8 for Local Area Network (384 Kbps)");
  EXPECT_EQ(loaded.GetVideoInput().GetAudioInfo().GetChannelCount(), 2);
}

TEST(SlideShowDocumentTest, TheCommittedSampleLoadsAndSavesUnchanged)
{
  std::string path = DataPath("sample.ptv");
  CSlideShow show;
  ASSERT_TRUE(UPersistUtils::Load(path.c_str(), show));

  CSlideShow sample;
  BuildSampleShow(sample);
  EXPECT_EQ(show.GetInputFile().GetFilePath(), sample.GetInputFile().GetFilePath());
  EXPECT_EQ(show.GetOutputFile().GetFilePath(), sample.GetOutputFile().GetFilePath());
  EXPECT_EQ(show.GetVideoInput().GetDuration(), 60.0);
  EXPECT_EQ(show.GetVideoType().GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_EQ(show.GetVideoType().GetVideoCodec().GetQuality(), 60);
  ASSERT_EQ(show.GetSlideCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(show.GetSlide(i)->GetImageFile().GetFilePath(), kSampleSlides[i].path);
    EXPECT_EQ(show.GetSlide(i)->GetWidth(), kSampleSlides[i].width);
    EXPECT_EQ(show.GetSlide(i)->GetDuration(), 4.0);
  }

  std::string copy = TemporaryPath("qzmedia-sample-");
  ASSERT_TRUE(UPersistUtils::Save(copy.c_str(), show));
  // Comparing whole files shows that the load dropped nothing and the save added nothing,
  // including values that are not checked one by one above.
  EXPECT_EQ(ReadFile(copy), ReadFile(path));
  std::filesystem::remove(copy);
}

// A document that must not load: the show it was to replace stays as it was, and a show
// read straight from the bytes learns it from its stream and holds nothing but slides.
// Returns how many slides that show kept.
int ExpectRefused(const std::string& path)
{
  CSlideShow show;
  BuildSampleShow(show);
  // The sample's slides last 4.0, so 9.0 marks this show. If a refused load put in slides from the
  // file, the bytes would no longer match.
  show.GetSlide(0)->SetDuration(9.0);
  std::vector<unsigned char> before = StoredBytes(show);
  // Watches the show, its list and its first slide, because a change that was made and then undone
  // would leave the bytes equal but still send codes.
  CChangeRecorder recorder{&show, &show.GetSlides(), show.GetSlide(0)};

  EXPECT_FALSE(UPersistUtils::Load(path.c_str(), show));

  EXPECT_EQ(StoredBytes(show), before);
  EXPECT_TRUE(recorder.Codes().empty());

  std::vector<unsigned char> bytes = ReadFile(path);
  CPersistStorage storage;
  storage.SetData(bytes.data(), bytes.size());
  // This second load skips UPersistUtils and reads straight into a show. It may keep what was read
  // before the failure, which has to show in the stream's state.
  CSlideShow direct;
  direct.Load(storage);
  EXPECT_TRUE(storage.HasFailed());
  for (int i = 0; i < direct.GetSlideCount(); ++i)
    EXPECT_NE(direct.GetSlide(i), nullptr);
  return direct.GetSlideCount();
}

struct SFixture {
  const char* name;
  // How many slides a direct load keeps, or a negative number where the count is not checked.
  int slidesReadBefore;
};

void PrintTo(const SFixture& test, std::ostream* out)
{
  *out << test.name;
}

class DamagedFixtureTest : public testing::TestWithParam<SFixture> {};

TEST_P(DamagedFixtureTest, IsRefused)
{
  int kept = ExpectRefused(DataPath(GetParam().name));
  if (GetParam().slidesReadBefore >= 0) {
    // A slide enters the list before its values are complete: the truncated file ends inside the
    // second slide and still leaves 2. With an unknown type code no second slide can be created,
    // so 1 is left.
    EXPECT_EQ(kept, GetParam().slidesReadBefore);
  }
}

// The truncated file ends inside the second slide; the corrupted one has an unknown type
// code for the second slide; the huge string's length is that of the sound track path.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFixtureTest,
                         testing::Values(SFixture{"truncated.ptv", 2}, SFixture{"corrupted.ptv", 1},
                                         SFixture{"huge-string.ptv", -1}));

TEST(SlideShowDocumentTest, DamagedDocumentsAreRefused)
{
  struct {
    const char* name;
    // The damages work on plain bytes, where the offsets are known. As signed numbers, 0x7FFFFFFF
    // is the largest count and 0xFFFFFFFF is -1. Four bytes past the count lies the type code of
    // the first slide.
    void (*apply)(std::vector<unsigned char>& plain);
  } damages[] = {
    {"slide count beyond the bytes",
     [](std::vector<unsigned char>& plain) { PatchLong(plain, SampleSlideCountOffset(plain.size()), 0x7FFFFFFF); }},
    {"negative slide count",
     [](std::vector<unsigned char>& plain) { PatchLong(plain, SampleSlideCountOffset(plain.size()), 0xFFFFFFFF); }},
    {"unknown type code",
     [](std::vector<unsigned char>& plain) { PatchLong(plain, SampleSlideCountOffset(plain.size()) + 4, 'zzzz'); }},
    {"profile name longer than the file",
     [](std::vector<unsigned char>& plain) {
       // Must be the same text that the sample show uses, because the search below relies on
       // finding it.
       const char* profile = "Windows Media Video 8 for Local Area Network (384 Kbps)";
       auto at = std::search(plain.begin(), plain.end(), profile, profile + std::strlen(profile));
       // A string's length is stored in the four bytes before its characters, so this changes the
       // length and leaves the text alone.
       PatchLong(plain, size_t(at - plain.begin()) - 4, 0xFFFFFFFF);
     }},
    {"empty file", [](std::vector<unsigned char>& plain) { plain.clear(); }},
    {"one byte short", [](std::vector<unsigned char>& plain) { plain.pop_back(); }},
  };
  CSlideShow sample;
  BuildSampleShow(sample);
  std::string path = TemporaryPath("qzmedia-damaged-");
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each damage starts from fresh bytes, so the cases do not add up.
    std::vector<unsigned char> plain = PlainBytes(sample);
    damage.apply(plain);
    // Permuted turns the damaged plain bytes into the form that a file holds. Without it the load
    // would fail for that reason and not because of the damage.
    WriteFile(path, Permuted(plain));
    ExpectRefused(path);
  }
  std::filesystem::remove(path);
}

TEST(SlideShowDocumentTest, ARecordThatIsNoSlideAmongTheSlidesIsRefused)
{
  CSlideShow sample;
  BuildSampleShow(sample);
  // A well-formed record of another type goes in between the slides, straight through the list.
  // The bytes are intact, so the load has only the record's type as a reason to refuse.
  sample.GetSlides().AddAt(new CImageInfo, 1);
  std::string path = TemporaryPath("qzmedia-foreign-");
  WriteFile(path, StoredBytes(sample));

  ExpectRefused(path);

  std::filesystem::remove(path);
}

} // namespace
