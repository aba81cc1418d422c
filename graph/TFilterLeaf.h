// The leaves of the splitter, multiplexer, decoder and encoder families differ only in how
// their filter is made: each is its family's base with a recipe, declared in one line.
#pragma once

#include "CDirectShowFilter.h"

struct SFilterRecipe {
  enum EMaking { kByClass, kAsDmo, kVideoCompressor, kAudioCompressor };

  EMaking making;
  // The filter's class, or the DMO's.
  const GUID* classId;
  const GUID* dmoCategory;
  // Installed compressors are found by these parts of their moniker names.
  const char* compressorName;
  const char* secondCompressorName;
};

constexpr SFilterRecipe ByClass(const GUID& classId)
{
  return {SFilterRecipe::kByClass, &classId, &GUID_NULL, "", ""};
}

constexpr SFilterRecipe AsDmo(const GUID& dmo, const GUID& category)
{
  return {SFilterRecipe::kAsDmo, &dmo, &category, "", ""};
}

constexpr SFilterRecipe AsVideoCompressor(const char* name)
{
  return {SFilterRecipe::kVideoCompressor, &GUID_NULL, &GUID_NULL, name, ""};
}

constexpr SFilterRecipe AsAudioCompressor(const char* name, const char* secondName = "")
{
  return {SFilterRecipe::kAudioCompressor, &GUID_NULL, &GUID_NULL, name, secondName};
}

template <class TBase, const SFilterRecipe& kRecipe>
class TFilterLeaf : public TBase {
public:
  TFilterLeaf(CDirectShowGraph* graph, const char* name) : TBase(graph, name)
  {
    this->mClassId = *kRecipe.classId;
    this->mDmoCategory = *kRecipe.dmoCategory;
    this->mIsDmo = kRecipe.making == SFilterRecipe::kAsDmo;
    this->mIsVcm = kRecipe.making == SFilterRecipe::kVideoCompressor;
    this->mIsAcm = kRecipe.making == SFilterRecipe::kAudioCompressor;
    this->mCompressorName = kRecipe.compressorName;
    this->mSecondCompressorName = kRecipe.secondCompressorName;
  }
};

// Declares the leaf TLeaf of the family TBase, made as the recipe says.
#define QZ_FILTER_LEAF(TLeaf, TBase, recipe)                  \
  inline constexpr SFilterRecipe k##TLeaf##Recipe = recipe; \
  using TLeaf = TFilterLeaf<TBase, k##TLeaf##Recipe>
