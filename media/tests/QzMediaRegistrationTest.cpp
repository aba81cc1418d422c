#include "CSlideShow.h"

#include "ChangeRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct SRegistered {
  long code;
  CMetaClass* metaClass;
};

// The library's classes in registration order.
const SRegistered kRegistered[] = {
  {'acoc', &CAudioCodec::sMetaClass},  {'ainf', &CAudioInfo::sMetaClass},   {'aipt', &CAudioInput::sMetaClass},
  {'atyp', &CAudioType::sMetaClass},   {'cvtv', &CConvertVideo::sMetaClass}, {'iinf', &CImageInfo::sMetaClass},
  {'mdif', &CMediaInfo::sMetaClass},   {'pssf', &CPersistFile::sMetaClass}, {'slid', &CSlideInfo::sMetaClass},
  {'slsh', &CSlideShow::sMetaClass},   {'vcod', &CVideoCodec::sMetaClass},  {'vinf', &CVideoInfo::sMetaClass},
  {'vipt', &CVideoInput::sMetaClass},  {'vout', &CVideoOutput::sMetaClass}, {'vtyp', &CVideoType::sMetaClass},
  {'wmcd', &CWmCodec::sMetaClass},
};

TEST(QzMediaRegistrationTest, ClassesRegisterInTableOrderAfterTheCoreList)
{
  int previous = CMetaClassController::mClassList.GetIndex(&CPersistList::sMetaClass);
  ASSERT_GE(previous, 0);
  for (const SRegistered& entry : kRegistered) {
    int index = CMetaClassController::mClassList.GetIndex(entry.metaClass);
    EXPECT_GT(index, previous) << CodeText(entry.code);
    EXPECT_EQ(entry.metaClass->GetType(), entry.code);
    previous = index;
  }
  EXPECT_TRUE(CSlideShow::sInitialized);
  EXPECT_TRUE(CPersistFile::sInitialized);
}

TEST(QzMediaRegistrationTest, EveryCodeRecreatesItsClassFromAStream)
{
  for (const SRegistered& entry : kRegistered) {
    SCOPED_TRACE(CodeText(entry.code));
    std::unique_ptr<CPersistObject> made(CMetaClassController::CreateOne(entry.code));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectType(), entry.code);
    EXPECT_TRUE(made->IsInstanceOf(entry.code));

    CPersistStorage storage;
    made->SaveComplete(storage);
    std::unique_ptr<CPersistObject> loaded(CPersistObject::LoadComplete(storage));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetObjectType(), entry.code);
    EXPECT_EQ(loaded->GetObjectId(), made->GetObjectId());
    EXPECT_FALSE(storage.HasFailed());
    EXPECT_EQ(storage.GetRemaining(), 0u);

    std::unique_ptr<CPersistObject> clone(made->Clone());
    EXPECT_EQ(clone->GetObjectType(), entry.code);
    EXPECT_NE(clone->GetObjectId(), made->GetObjectId());
  }
}

} // namespace
