// The start-up check of the media platform's version.
#pragma once

class UDirectShowInterface {
public:
  // True from version 8.0 on; otherwise tells the user and answers false, and the caller
  // ends the program without a further word.
  static bool CheckValidVersion();
};
