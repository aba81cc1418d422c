/*
 * Each constructed guard pairs one CoInitialize with one CoUninitialize; a copied guard has
 * mHoldsCom false and skips the release.
 */
#include "StDirectShow.h"

#include "objbase.h"

StDirectShow* StDirectShow::sDirectShow = nullptr;

StDirectShow::StDirectShow() : mHoldsCom(true)
{
  CoInitialize(nullptr);
  if (!sDirectShow)
    sDirectShow = this;
}

StDirectShow::~StDirectShow()
{
  if (mHoldsCom)
    CoUninitialize();
  if (sDirectShow == this)
    sDirectShow = nullptr;
}
