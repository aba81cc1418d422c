/*
 * Checks what a batch stores, who owns its jobs and how it is made again from a type code. Jobs
 * are created on the heap and handed to a batch, which keeps them in a list that saves, loads and
 * copies along with it. Loading replaces the jobs already there, and a record of another type in
 * the list makes the load fail. The last test goes through the class registry and the complete
 * form of saving, where the stream itself says which object to make.
 */
#include "CAudioBatch.h"
#include "CSlideInfo.h"

#include "ChangeRecorder.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns a raw pointer whose owner is the batch it is added to. A job that is never added, or is
// removed again, must be deleted by the caller.
CAudioReader* Job(const char* path)
{
  auto* reader = new CAudioReader;
  reader->GetInputFile().SetFilePath(path);
  return reader;
}

TEST(CMediaBatchTest, AnEmptyBatchIs183Bytes)
{
  CMediaBatch batch;
  // Both getters return the same object, which is why the expected bytes below contain one type
  // record and not two.
  EXPECT_EQ(&batch.GetAudioType(), &batch.GetVideoType());
  EXPECT_EQ(batch.GetVideoType().GetSplitterType(), kSplitterAvi);

  // The header, the video type, the output file and the empty list, each whole.
  std::vector<unsigned char> expected = CPlainWriter().Header(batch).Bytes();
  // The casts give both pointers one common type, which the braced list needs. The order here is
  // the stored order.
  for (CPersistObject* member : {static_cast<CPersistObject*>(&batch.GetVideoType()),
                                 static_cast<CPersistObject*>(&batch.GetOutputFile())}) {
    std::vector<unsigned char> bytes = PlainBytes(*member);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  std::vector<unsigned char> list = CPlainWriter().Header(*batch.GetFiles()).Long(0).Bytes();
  expected.insert(expected.end(), list.begin(), list.end());

  EXPECT_EQ(PlainBytes(batch), expected);
  // The comparison above builds on the members' own bytes and would follow any change in them. The
  // fixed total catches such a change.
  EXPECT_EQ(expected.size(), 183u);
}

TEST(CMediaBatchTest, CleanKeepsTheJobsAndALoadReplacesThem)
{
  CMediaBatch batch;
  for (const char* path : {"/a.wav", "/b.wav", "/c.wav"})
    batch.AddFile(Job(path));
  batch.Clean();
  // Three jobs must be left here, so that the single job after the load proves replacement and not
  // appending, which would give four.
  EXPECT_EQ(batch.GetFileCount(), 3);

  CMediaBatch stored;
  stored.AddFile(Job("/only.wav"));
  stored.GetOutputFile().SetFilePath("/out/");
  CPersistStorage storage;
  stored.Save(storage);
  batch.Load(storage);

  EXPECT_FALSE(storage.HasFailed());
  ASSERT_EQ(batch.GetFileCount(), 1);
  EXPECT_EQ(batch.GetFile(0)->GetInputFile().GetFilePath(), "/only.wav");
  EXPECT_EQ(batch.GetOutputFile().GetFilePath(), "/out/");
}

TEST(CMediaBatchTest, TheBatchOwnsItsJobs)
{
  CAudioBatch batch;
  CChangeRecorder recorder{batch.GetFiles()};
  // A null job is ignored: it takes no index and sends no code, so the next job still gets index
  // 0.
  batch.AddFile(nullptr);
  CAudioReader* first = Job("/a.wav");
  batch.AddFile(first);
  batch.AddFile(Job("/b.wav"));
  EXPECT_EQ(batch.GetFileIndex(first), 0);
  // With two jobs the valid indexes are 0 and 1, and an index past the end gives null.
  EXPECT_EQ(batch.GetFile(2), nullptr);
  batch.RemoveFile(first);
  EXPECT_EQ(batch.GetFileIndex(first), -1);
  EXPECT_EQ(recorder.Codes(), (Codes{"lisu", "lisu", "lisv"}));
  // Removing a job takes it off the list but does not delete it, so ownership is back with the
  // test. Without this line the job would leak.
  delete first;

  std::unique_ptr<CPersistObject> clone(batch.Clone());
  auto* copy = dynamic_cast<CAudioBatch*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetFileCount(), 1);
  // The clone has its own copy of the job: another address with the same path. Shared pointers
  // would be deleted twice.
  EXPECT_NE(copy->GetFile(0), batch.GetFile(0));
  EXPECT_EQ(copy->GetFile(0)->GetInputFile().GetFilePath(), "/b.wav");
}

TEST(CMediaBatchTest, AJobListOfOtherRecordsFailsTheLoad)
{
  CMediaBatch batch;
  batch.AddFile(Job("/a.wav"));
  // Goes straight to the list, which accepts other record types, and so produces a stream that is
  // well formed but holds a record that is no job.
  batch.GetFiles()->Add(new CSlideInfo);
  CPersistStorage storage;
  batch.Save(storage);

  CMediaBatch loaded;
  loaded.Load(storage);
  EXPECT_TRUE(storage.HasFailed());
  // The job read before the foreign record stays, and no null entry is left in the place of the
  // one refused.
  ASSERT_EQ(loaded.GetFileCount(), 1);
  EXPECT_NE(loaded.GetFile(0), nullptr);
}

TEST(CMediaBatchTest, AVideoBatchComesBackByItsCode)
{
  std::unique_ptr<CPersistObject> made(CMetaClassController::CreateOne('vibc'));
  // The code is a multi-character constant, a plain integer. The object made for it is a
  // CMediaBatch that keeps 'vibc' as its own type.
  auto* batch = dynamic_cast<CMediaBatch*>(made.get());
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->GetObjectType(), 'vibc');
  EXPECT_TRUE(batch->IsInstanceOf('mebc'));
  EXPECT_TRUE(batch->IsInstanceOf('auwr'));
  EXPECT_FALSE(batch->IsInstanceOf('aubc'));
  batch->AddFile(Job("/clip.avi"));

  CPersistStorage storage;
  batch->SaveComplete(storage);
  // Unlike Load, this is given no object to fill: it creates one from what the stream says, so
  // 'vibc' has to be in the saved bytes.
  std::unique_ptr<CPersistObject> loaded(CPersistObject::LoadComplete(storage));
  auto* loadedBatch = dynamic_cast<CMediaBatch*>(loaded.get());
  ASSERT_NE(loadedBatch, nullptr);
  EXPECT_EQ(loadedBatch->GetObjectType(), 'vibc');
  ASSERT_EQ(loadedBatch->GetFileCount(), 1);
  EXPECT_EQ(loadedBatch->GetFile(0)->GetInputFile().GetFilePath(), "/clip.avi");

  std::unique_ptr<CPersistObject> clone(batch->Clone());
  EXPECT_EQ(clone->GetObjectType(), 'vibc');
}

} // namespace
