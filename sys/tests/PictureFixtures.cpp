/*
 * Creates a uniquely named temporary folder, writes test pictures into it and removes it with the
 * object.
 */
#include "PictureFixtures.h"

#include <cstdlib>
#include <filesystem>

CTemporaryPictures::CTemporaryPictures()
{
  char pattern[] = "/tmp/qz-pictures-XXXXXX";
  if (mkdtemp(pattern))
    mFolder = pattern;
}

CTemporaryPictures::~CTemporaryPictures()
{
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(mFolder, ignored);
}

std::string CTemporaryPictures::Write(const char* name, int width, int height, QColor colour)
{
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(colour);
  return Write(name, picture);
}

std::string CTemporaryPictures::Write(const char* name, const QImage& picture)
{
  std::string path = Path(name);
  // With no format given Qt goes by the file extension; 95 is the quality for lossy formats.
  picture.save(QString::fromStdString(path), nullptr, 95);
  return path;
}
