/*
 * Ties a folder to its "skin.ini" and broadcasts load and save messages to the listeners, with the
 * static calls going to the registered folder or doing nothing without one.
 */
#include "CSkinFolder.h"

#include <cstring>

CSkinFolder* CSkinFolder::sSkinFolder = nullptr;

CSkinFolder::CSkinFolder(const char* folder)
{
  Assign(folder);
  if (!sSkinFolder)
    sSkinFolder = this;
}

CSkinFolder::~CSkinFolder()
{
  if (sSkinFolder == this)
    sSkinFolder = nullptr;
}

void CSkinFolder::Assign(const char* folder)
{
  mFolder = folder ? folder : "";
  mIniProfile.SetIniFile(mFolder + "skin.ini");
}

void CSkinFolder::SetFolder(const char* folder)
{
  if (std::strcmp(mFolder, folder ? folder : "") == 0)
    return;
  // The profile must point at the new file before the broadcast, since listeners read from it
  // while handling the message.
  Assign(folder);
  Broadcast(kLoadSkin, nullptr, nullptr);
}

void CSkinFolder::LoadAll()
{
  if (sSkinFolder)
    sSkinFolder->Broadcast(kLoadSkin, nullptr, nullptr);
}

void CSkinFolder::SaveAll()
{
  if (sSkinFolder)
    sSkinFolder->Broadcast(kSaveSkin, nullptr, nullptr);
}
