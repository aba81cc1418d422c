// The picture fixtures of the layer's picture loader: 64 x 48 in four quadrants, red and
// green on top, blue and white below; and pictures written by the tests themselves.
#pragma once

#include <QColor>
#include <QImage>
#include <string>

inline std::string PictureFixture(const char* name)
{
  return std::string(QZ_PICTURE_FIXTURES) + "/" + name;
}

// A temporary folder for the tests' own pictures, removed with the object.
class CTemporaryPictures {
public:
  CTemporaryPictures();
  ~CTemporaryPictures();
  CTemporaryPictures(const CTemporaryPictures&) = delete;
  CTemporaryPictures& operator=(const CTemporaryPictures&) = delete;

  // Writes a picture of one colour, or of the given picture, in the format of the name's
  // extension and returns its path.
  std::string Write(const char* name, int width, int height, QColor colour);
  std::string Write(const char* name, const QImage& picture);
  std::string Path(const char* name) const { return mFolder + "/" + name; }

private:
  std::string mFolder;
};

// The red, green and blue of a 4-byte pixel in blue, green, red order.
inline QColor PixelAt(const unsigned char* pixel)
{
  return QColor(pixel[2], pixel[1], pixel[0]);
}
