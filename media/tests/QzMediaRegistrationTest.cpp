/*
 * Holds one table of codes and metaclasses against the library's registry. The first test checks
 * the order of registration. The second takes each row through creation, cloning, saving and
 * loading. The last looks at which metaclass symbols the dynamic linker can see. A code need not
 * be unique: 'sccp' stands in two rows, and the tests expect a lookup by code to give the earlier
 * one.
 */
#include "CAudioBatch.h"
#include "CAudioCaptureSetting.h"
#include "CAudioConverterSetting.h"
#include "CBatchVideoConverterSetting.h"
#include "CImageReader.h"
#include "CScreenRecorderSetting.h"
#include "CSlideShow.h"
#include "CVideoCaptureSetting.h"
#include "CVideoConverterSetting.h"

#include "ChangeRecorder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <typeinfo>

namespace {

// The row for 'vibc' calls GetMetaClass while the table is being initialised, so the library must
// have registered its classes by then.
struct SRegistered {
  long code;
  CMetaClass* metaClass;
};

// The library's classes in registration order. The video batch is internal to the
// library: its metaclass is found by its code.
const SRegistered kRegistered[] = {
  {'acap', &CAudioCaptureSetting::sMetaClass},
  {'adcv', &CAudioConverterSetting::sMetaClass},
  {'awst', &CAudioWriterSetting::sMetaClass},
  {'bvcs', &CBatchVideoConverterSetting::sMetaClass},
  {'vcap', &CVideoCaptureSetting::sMetaClass},
  {'vcnv', &CVideoConverterSetting::sMetaClass},
  {'vwrs', &CVideoWriterSetting::sMetaClass},
  {'cvmf', &CConversionMediaFile::sMetaClass},
  {'cvvf', &CConversionVideoFile::sMetaClass},
  {'mdfl', &CMediaFile::sMetaClass},
  {'acoc', &CAudioCodec::sMetaClass},
  {'ainf', &CAudioInfo::sMetaClass},
  {'aipt', &CAudioInput::sMetaClass},
  {'aurd', &CAudioReader::sMetaClass},
  {'asrc', &CAudioSource::sMetaClass},
  {'atyp', &CAudioType::sMetaClass},
  {'auwr', &CAudioWriter::sMetaClass},
  {'cvtv', &CConvertVideo::sMetaClass},
  {'hotk', &CHotKey::sMetaClass},
  {'iinf', &CImageInfo::sMetaClass},
  {'imrd', &CImageReader::sMetaClass},
  {'mdif', &CMediaInfo::sMetaClass},
  {'pssf', &CPersistFile::sMetaClass},
  {'slid', &CSlideInfo::sMetaClass},
  {'slsh', &CSlideShow::sMetaClass},
  {'vcod', &CVideoCodec::sMetaClass},
  {'vinf', &CVideoInfo::sMetaClass},
  {'vipt', &CVideoInput::sMetaClass},
  {'vout', &CVideoOutput::sMetaClass},
  {'vtyp', &CVideoType::sMetaClass},
  {'wmcd', &CWmCodec::sMetaClass},
  {'aubc', &CAudioBatch::sMetaClass},
  {'mebc', &CMediaBatch::sMetaClass},
  {'sccp', &CScreenCaptureSetting::sMetaClass},
  {'sccp', &CScreenRecorderSetting::sMetaClass},
  {'vibc', CMetaClassController::GetMetaClass('vibc')},
};

TEST(QzMediaRegistrationTest, ClassesRegisterInTableOrderAfterTheCoreList)
{
  int previous = CMetaClassController::mClassList.GetIndex(&CPersistList::sMetaClass);
  // Has to hold before the loop, since a negative start would let the first comparison pass for
  // nearly any index.
  ASSERT_GE(previous, 0);
  for (const SRegistered& entry : kRegistered) {
    int index = CMetaClassController::mClassList.GetIndex(entry.metaClass);
    // Strictly greater, but not by exactly one: other classes may be registered between two rows,
    // while swapping two rows fails.
    EXPECT_GT(index, previous) << CodeText(entry.code);
    EXPECT_EQ(entry.metaClass->GetType(), entry.code);
    previous = index;
  }
  EXPECT_TRUE(CSlideShow::sInitialized);
  EXPECT_TRUE(CScreenRecorderSetting::sInitialized);
  // Of the two classes that share a code, the first registered answers it.
  EXPECT_EQ(CMetaClassController::GetMetaClass('sccp'), &CScreenCaptureSetting::sMetaClass);
}

TEST(QzMediaRegistrationTest, EveryClassRoundTripsThroughTheRegistryByItsCode)
{
  for (const SRegistered& entry : kRegistered) {
    // Adds the row's code to failure messages, which would otherwise not tell the rows apart.
    SCOPED_TRACE(CodeText(entry.code));
    std::unique_ptr<CPersistObject> made(entry.metaClass->CreateOne());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectType(), entry.code);
    EXPECT_TRUE(made->IsInstanceOf(entry.code));

    // typeid on a reference to a polymorphic object gives its dynamic type, so the comparisons
    // below see the concrete class and not CPersistObject.
    const CPersistObject& original = *made;
    std::unique_ptr<CPersistObject> clone(made->Clone());
    const CPersistObject& copy = *clone;
    EXPECT_EQ(typeid(copy), typeid(original));
    // A clone is a new object with its own id, whereas the loaded object further down must come
    // back with the saved id.
    EXPECT_NE(clone->GetObjectId(), made->GetObjectId());

    CPersistStorage storage;
    made->SaveComplete(storage);
    // LoadComplete is given the storage and no class, so the class it makes has to come from what
    // was saved.
    std::unique_ptr<CPersistObject> loaded(CPersistObject::LoadComplete(storage));
    ASSERT_NE(loaded, nullptr);
    // The screen recorder's code brings back the capture setting registered before it.
    bool answersItsCode = CMetaClassController::GetMetaClass(entry.code) == entry.metaClass;
    const CPersistObject& reloaded = *loaded;
    // Compares two truth values: for the second 'sccp' row both are false, which is the expected
    // result and not a failure.
    EXPECT_EQ(typeid(reloaded) == typeid(original), answersItsCode);
    // The id and leftover checks assume that the class that wrote the record also read it, so they
    // are skipped for that row.
    if (!answersItsCode)
      continue;
    EXPECT_EQ(loaded->GetObjectId(), made->GetObjectId());
    EXPECT_FALSE(storage.HasFailed());
    EXPECT_EQ(storage.GetRemaining(), 0u);
  }
}

TEST(QzMediaRegistrationTest, TheVideoBatchIsInternalToTheLibrary)
{
  // The strings are the Itanium C++ ABI names of the sMetaClass members, with 11 and 10 as the
  // lengths of the class and member names. Finding the first one shows that this spelling works,
  // which gives the null result for the second its meaning.
  EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZN11CMediaBatch10sMetaClassE"), nullptr);
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "_ZN11CVideoBatch10sMetaClassE"), nullptr);
  // Hiding the symbol does not keep the class out of the registry: its code still finds it.
  EXPECT_NE(CMetaClassController::GetMetaClass('vibc'), nullptr);
}

} // namespace
